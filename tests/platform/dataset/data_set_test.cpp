/*
 * Exercises an in-memory table: its rows, its cursor, the hooks that run on a write, and the
 * searches, filters and lookups over it. Most tests start from a fixture with three posted rows
 * and the cursor on the first, then edit or move and compare the codes left in order. Calculated
 * fields are read throughout to show which row the data set currently stands on. Guards returned
 * by peek and disableControls act until their scope ends, which is why several tests open an inner
 * block.
 */
#include "platform/dataset/data_source.h"
#include "platform/dataset/parameters.h"
#include "support/testing.h"

namespace pelvar {
namespace {

using test::errorOf;

// After the label come the flags and then the text length, so name holds at most six characters.
constexpr Column kColumns[] = {
    {"code", Type::Int16, "Código", Required | Key},
    {"name", Type::Text, "Nombre", 0, 6},
    {"twice", Type::Int32, "Doble", Calculated},
};

struct DataSetTest : ::testing::Test {
    DataSetTest() {
        people.addFields(kColumns);
        // Filters and peeks below read twice as well, so it has to follow whichever row is being
        // looked at, not just the one being edited.
        people.onCalcFields.add([this] { people["twice"].set(people["code"].asInt() * 2); });
        people.open();
        for (int code = 1; const char* name : {"Ana", "Muñoz ", "Beto"}) {
            people.append();
            // Field names are found whatever their case. "Muñoz " fills its six characters with
            // the trailing blank, yet a later search for "Muñoz" finds it.
            people["CODE"].set(code++);
            people["name"].set(name);
            people.post();
        }
        people.first();
    }

    QString codes() const {
        QString text;
        people.forEachRow([&] { text += people["code"].asString(); });
        return text;
    }

    DataSet people{"people"};
    // Declared after people, which it points to, so it is destroyed first.
    DataSource source{"source", &people};
};

TEST_F(DataSetTest, AWriteRunsValidateStoreChangeAndDataChange) {
    QStringList steps;
    Field& code = people["code"];
    people.edit();
    // The hook already sees the new value in the field, and throwing from it vetoes the write. It
    // is added after edit(), so steps records the two writes alone.
    code.onValidate.add([&](Field& field) {
        steps << "validate " + field.asString();
        if (field.asInt() == 13)
            throw Error("no");
    });
    // Reads twice rather than code to show that calculated fields are refreshed before onChange
    // runs: 7 is reported as 14.
    code.onChange.add([&](Field&) { steps << "change " + people["twice"].asString(); });
    source.onDataChange.add([&](Field* field) { steps << "data " + field->name(); });

    code.set(7);
    // The veto stops the sequence after "validate 13", with no change or data step, and the field
    // goes back to 7.
    EXPECT_EQ(errorOf([&] { code.set(13); }), "no");
    EXPECT_EQ(steps, QStringList({"validate 7", "change 14", "data code", "validate 13"}));
    EXPECT_EQ(code.asInt(), 7);
}

TEST_F(DataSetTest, RefusesWhatDoesNotFitOrIsMissing) {
    EXPECT_TRUE(errorOf([&] { people["name"].set("x"); }).contains("no está en modo de edición"));
    people.insert();
    EXPECT_EQ(errorOf([&] { people["name"].set("Fernando"); }),
              "El campo 'Nombre' admite como máximo 6 caracteres");
    people["name"].set("Inés");
    // Moving away tries to post the modified row, and the missing required code stops it. The
    // insert stays open, so what was typed is not lost.
    EXPECT_EQ(errorOf([&] { people.next(); }), "El campo 'Código' debe tener un valor");
    EXPECT_TRUE(people.isInserting());
}

TEST_F(DataSetTest, MovingPostsAModifiedRowAndDropsAnUntouchedOne) {
    people.next();
    people.insert();
    // The blank row stands before code 2, so code 3 has index 3 at the time of the call. Dropping
    // the blank leaves code 3 at index 2, and the cursor must still land on it.
    people.moveTo(3);
    EXPECT_EQ(codes(), "123");
    EXPECT_EQ(people["code"].asInt(), 3);

    people.insert();
    people["code"].set(9);
    // Code 9 was inserted before code 3, where the cursor stood, so posting it on the way gives 1,
    // 2, 9, 3.
    people.moveTo(0);
    EXPECT_EQ(codes(), "1293");
}

TEST_F(DataSetTest, PeekingAtOtherRowsLeavesTheEditAlone) {
    people.insert();
    people["code"].set(50);
    {
        // Index 2 counts the unposted row: 50, 1, 2, 3, so the peek shows code 2 and twice is 4.
        // The guard needs a name, since its end is what brings back the edit with twice at 100.
        const auto peeking = people.peek(2);
        EXPECT_EQ(people["twice"].asInt(), 4);
        EXPECT_FALSE(people.isEditing());
    }
    EXPECT_EQ(people["twice"].asInt(), 100);
    people.cancel();
    EXPECT_EQ(people["twice"].asInt(), 2);
}

TEST_F(DataSetTest, LocatesFiltersAndReturnsToBookmarks) {
    EXPECT_FALSE(people.locate({{"name", "muñoz"}}));
    EXPECT_EQ(people.indexOf({{"name", "Muñoz"}}), 1);
    // Finds Beto by two letters in the wrong case and moves the cursor there, unlike indexOf,
    // which just reports the row.
    EXPECT_TRUE(people.locate({{"name", "BE"}}, DataSet::CaseInsensitive | DataSet::PartialKey));
    const auto beto = people.bookmark();

    people.setFilter([](const DataSet& row) { return row["twice"].asInt() != 4; });
    // Setting the filter put the cursor on the first visible row, so code 1 is removed rather than
    // Beto. Code 2 is hidden, not deleted, and returns once the filter is cleared.
    people.remove();
    EXPECT_EQ(codes(), "3");
    people.setFilter({});
    EXPECT_EQ(codes(), "23");
    // The bookmark follows the row and not its index, which fell from 2 to 1 with the removal.
    EXPECT_TRUE(people.goTo(beto));
    EXPECT_EQ(people.rowIndex(), 1);
}

// A search by the first letters, over columns of each kind whose texts are and are not plain ASCII.
TEST(PartialSearch, FindsTheFirstRowWhoseTextBeginsSo) {
    constexpr Column kColumns[] = {
        {"code", Type::Int32, "Código"},
        {"real", Type::Float, "Real"},
        {"name", Type::Text, "Nombre", 0, 20},
        {"whole", Type::Float, "Entero"},  // whole numbers only, so held narrow
    };
    DataSet rows("rows");
    rows.addFields(kColumns);
    rows.open();
    // The empty values sit where a search for 0 would wrongly stop if null were taken for zero:
    // code 0 must pass row 4 and reach row 5, and whole 0 must pass row 3's null.
    const std::tuple<Value, Value, Value, Value> kRows[] = {
        {-521, 0.5, "ñandú", -52.0},
        {5, 52100001.0, "Ñuñoa", 5.0},
        {5210, -52.0, "Kelvin", 1019699969.0},
        {52100001, 5.25, "kilo", {}},
        {{}, 1e16, "Äpfel", 0.0},
        {0, 521.75, "ÄPFEL grande", 52.0},
        {521, 52.0, {}, 1019.0},
        {7052, 0.0, "muñoz O'Neil", 10.0},
    };
    for (const auto& [code, real, name, whole] : kRows) {
        rows.append();
        rows["code"].set(code);
        rows["real"].set(real);
        rows["name"].set(name);
        rows["whole"].set(whole);
        rows.post();
    }
    const unsigned anyCase = DataSet::PartialKey | DataSet::CaseInsensitive;
    // Numbers match by the text they are written as: 52 finds 5210 but not -521, and "05" finds
    // nothing. The search starts at from, that row included, so whole 10 from 7 gives row 7. A row
    // of -1 means no match, as for "MUN", since ñ is not n.
    const struct {
        const char* field;
        Value wanted;
        unsigned options;
        int from;
        int row;
    } kCases[] = {
        {"code", 5, anyCase, 0, 1},
        {"code", 52, anyCase, 0, 2},
        {"code", 521, anyCase, 0, 2},
        {"code", 5210, anyCase, 3, 3},
        {"code", 0, anyCase, 0, 5},
        {"code", "-5", anyCase, 0, 0},
        {"code", "05", anyCase, 0, -1},
        {"code", 8, anyCase, 0, -1},
        {"real", 52, anyCase, 0, 1},
        {"real", "-5", anyCase, 0, 2},
        {"real", 0, anyCase, 0, 0},
        {"real", 1, anyCase, 0, 4},
        {"real", 5, anyCase, 4, 5},
        {"name", "ÑA", anyCase, 0, 0},
        {"name", "ñu", anyCase, 0, 1},
        {"name", "ñu", DataSet::PartialKey, 0, -1},
        {"name", "KI", anyCase, 0, 3},
        {"name", "KI", DataSet::PartialKey, 0, -1},
        {"name", "äpfel g", anyCase, 0, 5},
        {"name", "MUÑOZ O'", anyCase, 0, 7},
        {"name", "ki", anyCase, 4, -1},
        {"name", "mu", anyCase, 0, 7},
        {"name", "MUN", anyCase, 0, -1},
        {"whole", 5, anyCase, 0, 1},
        {"whole", 52, anyCase, 0, 5},
        {"whole", "-5", anyCase, 0, 0},
        {"whole", 0, anyCase, 0, 4},
        {"whole", 1, anyCase, 0, 2},
        {"whole", 1019, anyCase, 3, 6},
        {"whole", 10196, anyCase, 0, 2},
        {"whole", 10196, anyCase, 3, -1},
        {"whole", 10, anyCase, 3, 6},
        {"whole", 10, anyCase, 7, 7},
        {"whole", 1019699969, anyCase, 1, 2},
        {"whole", "10196999690", anyCase, 0, -1},
        {"whole", 9, anyCase, 0, -1},
    };
    for (const auto& search : kCases)
        EXPECT_EQ(rows.indexOf({{search.field, search.wanted}}, search.options, search.from),
                  search.row)
            << search.field << " " << search.wanted.toString().toStdString() << " from "
            << search.from;
}

TEST_F(DataSetTest, DisabledControlsHearOnceAtTheEnd) {
    int changes = 0;
    source.onDataChange.add([&](Field*) { ++changes; });
    {
        // Walking all three rows stays silent while quiet lives, and its end sends a single notice
        // in place of one per move.
        const auto quiet = people.disableControls();
        for (people.first(); !people.eof(); people.next())
            EXPECT_EQ(changes, 0);
    }
    EXPECT_EQ(changes, 1);
}

TEST_F(DataSetTest, ALookupFieldFollowsItsKey) {
    DataSet notes("notes");
    notes.addField({"who", Type::Int32});
    // The last braces name the key field here, the data set to search, the column to match there
    // and the column to show.
    notes.addLookupField({"whoName", Type::Text}, {"who", &people, "code", "name"});
    notes.open();
    notes.append();
    notes["who"].set(3);
    EXPECT_EQ(notes["whoName"].asString(), "Beto");
    // The lookup read Beto's row without moving the cursor of people.
    EXPECT_EQ(people.rowIndex(), 0);
}

TEST(Parameters, OneNameIsOneValueThatSurvivesANewStatement) {
    Parameters parameters;
    parameters.parse("WHERE A = :P AND B = :Q AND C = :p");
    // P and p are one parameter, so there are two in order of first appearance, and index 1 is Q.
    parameters.at(1).set(5);
    EXPECT_EQ(parameters.size(), 2);
    // Q keeps its 5 under the name q, while P, no longer mentioned, is dropped.
    parameters.parse("WHERE B = :q");
    EXPECT_EQ(parameters.values(), ValueList{5});
}

}  // namespace
}  // namespace pelvar
