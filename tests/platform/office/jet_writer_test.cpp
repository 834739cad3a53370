/*
 * Writes MS Access files with JetWriter and reads them back through the mdb command-line tools, so
 * the format is judged by an independent reader. A writer takes the table's columns, then rows one
 * by one, and the file is complete after commit(). The tests go through value types, long texts,
 * many rows, wide definitions and refusals. In rows read back, "~" stands for null and "|"
 * separates the fields.
 */
#include "platform/office/jet_writer.h"

#include "support/read_back.h"

namespace pelvar::test {
namespace {

struct Jet : ::testing::Test {
    // Every test writes to this path, and the refusal test also puts an earlier file there.
    const QString path = scratchPath("datos.mdb");

    // The long names are there for their bulk: 255 of them take over 14 kB in UTF-16, which no
    // single page of the format can hold.
    static std::vector<jet::TableColumn> numbered(int count, Type type) {
        std::vector<jet::TableColumn> columns;
        for (int i = 0; i < count; ++i)
            columns.push_back({QString("Una columna de nombre largo %1").arg(i), type, 255});
        return columns;
    }
};

TEST_F(Jet, EveryTypeReadsBack) {
    // Memo is declared as text of 256 characters, one more than an Access text field allows, so
    // the schema below must list it as a memo.
    JetWriter writer(path, "Año",
                     {{"Texto", Type::Text, 40},
                      {"Corto", Type::Int16},
                      {"Memo", Type::Text, 256},
                      {"Entero", Type::Int32},
                      {"Real", Type::Float},
                      {"Fecha", Type::DateTime},
                      {"Foto", Type::Blob},
                      {"Señal", Type::Text, 2},
                      {"Último", Type::Int16}});
    writer.addRow({"MUÑOZ", -32768, "15 €", 2147483647, -1234.5,
                   DateTime({2024, 2, 29}, {13, 5, 9}),
                   Value::fromBytes(QByteArray::fromHex("00FF10")), "ñ", 7});
    writer.addRow(ValueList(9));
    // In UTF-16 the leading U+FEFF is the bytes FF FE, which Jet 4 also uses to mark compressed
    // text. The text is expected back without it.
    writer.addRow({"\uFEFFcon €", {}, {}, 0, {}, {}, {}, "sí", {}});
    writer.commit();

    EXPECT_EQ(outputOf("mdb-ver", {path}).trimmed(), "JET4");
    EXPECT_EQ(accessRows(path, "Año"),
              QStringList({"MUÑOZ|-32768|15 €|2147483647|-1234.5|2024-02-29 13:05:09|00FF10|ñ|7",
                           "~|~|~|~|~|~|~|~|~", "con €|~|~|0|~|~|~|sí|~"}));
    EXPECT_TRUE(outputOf("mdb-schema", {path})
                    .simplified()
                    .contains("[Texto] Text (40), [Corto] Integer, [Memo] Memo/Hyperlink"));
}

TEST_F(Jet, MemosOnEachSideOfEveryWayOfStoringThem) {
    QStringList memos;
    JetWriter writer(path, "T", {{"Memo", Type::Memo}});
    // The pairs one character apart sit on either side of a change in storage. The 40 after a long
    // memo checks that short ones still work from there.
    for (const int length : {32, 33, 2038, 2039, 40, 4072, 4073, 30000}) {
        QString memo;
        // Each piece carries its own position, as in "ñ0ñ2ñ4ñ6ñ8ñ10ñ13", so a chunk lost or stored
        // out of order shows up in the comparison.
        while (memo.size() < length)
            memo += "ñ" + QString::number(memo.size());
        memos << memo.left(length);
        writer.addRow({memos.last()});
    }
    writer.commit();
    EXPECT_TRUE(accessRows(path, "T") == memos);
}

// More records than a page can point at, and more pages than a map holds by itself.
TEST_F(Jet, ManySmallRows) {
    QStringList numbers;
    JetWriter writer(path, "T", {{"N", Type::Int32}});
    for (int number = 0; number < 140000; ++number) {
        writer.addRow({number});
        numbers << QString::number(number);
    }
    writer.commit();
    EXPECT_TRUE(accessRows(path, "T") == numbers);
}

TEST_F(Jet, ADefinitionOfSeveralPages) {
    JetWriter writer(path, "T", numbered(255, Type::Memo));
    ValueList row(255);
    // Only the last of 255 columns has a value, so it reads back in place only if the whole
    // definition and the null flags line up.
    row.back() = "fin";
    writer.addRow(row);
    writer.commit();
    EXPECT_EQ(accessRows(path, "T"), QStringList(QString("~|").repeated(254) + "fin"));
}

TEST_F(Jet, WhatTheFormatCannotHoldIsRefusedAndTheOldFileStays) {
    replaceFile(path, "anterior");
    // Never calls commit(), so each error comes from the constructor or addRow, and the writer is
    // dropped with its work unfinished.
    const auto refusal = [&](const std::vector<jet::TableColumn>& columns, const Value& value) {
        return errorOf(
            [&] { JetWriter(path, "T", columns).addRow(ValueList(columns.size(), value)); });
    };
    // Eight fields of 255 euro signs take 4080 bytes at two bytes each, which leaves too little of
    // a 4096-byte page for the record's own overhead.
    EXPECT_EQ(
        refusal(numbered(8, Type::Text), QString(255, u'€')),
        "El registro 1 es demasiado grande para una tabla de MS Access. Seleccione menos campos.");
    EXPECT_EQ(refusal({{"A", Type::Text, 2}}, "abc"),
              "El registro 1 tiene más de 2 caracteres en el campo A.");
    EXPECT_EQ(refusal(numbered(256, Type::Int16), 1),
              "Una tabla de MS Access debe tener entre 1 y 255 campos.");
    EXPECT_EQ(refusal({{"A.B", Type::Int16}}, 1), "\"A.B\" no es un nombre válido en MS Access.");
    // The path still holds the earlier content after all the failed writers, so none of them
    // touched the target before commit().
    EXPECT_EQ(readFile(path), "anterior");
}

}  // namespace
}  // namespace pelvar::test
