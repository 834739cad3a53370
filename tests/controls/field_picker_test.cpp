/*
 * Drives the picker by its buttons and checks which fields stand in its two lists, and in what
 * order, after each move.
 */
#include "controls/field_picker.h"

#include "support/test_widgets.h"

namespace pelvar {
namespace {

TEST(FieldPicker, MovesFieldsToTheEndOfTheOtherList) {
    DataSet rows("Filas");
    for (const char* name : {"cod_empr", "A", "CAS_CONT", "B", "C", "act_hora", "D"})
        rows.addField({name, Type::Text});
    rows["B"].setLabel("Be");
    FieldPicker picker;
    test::activate(&picker);
    auto* available = static_cast<TQvListCodigo*>(test::child(&picker, "VxLCDisp"));
    auto* chosen = test::child<QListWidget>(&picker, "VxLCSele");

    picker.offer(rows, [](const Field& field) { return isOfferedToDocuments(field, true); });
    EXPECT_EQ(available->Codigos().join(' '), "cod_empr A B C act_hora D");
    // With false, cod_empr and act_hora drop out too, leaving A B C D, so items 1 and 2 below are
    // B and C.
    picker.offer(rows, [](const Field& field) { return isOfferedToDocuments(field, false); });

    available->item(2)->setSelected(true);
    available->item(1)->setSelected(true);
    test::click(&picker, "SpeedButton1");
    EXPECT_EQ(picker.chosenTitles().join(' '), "Be C");

    chosen->setCurrentRow(0);
    // B goes back behind A and D; the next button then moves A D B behind C.
    test::click(&picker, "SpeedButton3");
    test::click(&picker, "SpeedButton2");
    EXPECT_EQ(picker.chosenFields().join(' '), "C A D B");

    // A field that may not return still leaves the chosen list.
    picker.mayReturn = [](const QString& name) { return name != "D"; };
    test::click(&picker, "SpeedButton4");
    EXPECT_EQ(available->Codigos().join(' '), "C A B");
    EXPECT_EQ(chosen->count(), 0);
}

}  // namespace
}  // namespace pelvar
