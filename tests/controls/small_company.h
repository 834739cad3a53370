// A server whose people and vacations are few enough to be worked out by hand, and a user at the
// windows.
#pragma once

#include <QTableWidget>

#include "support/test_session.h"
#include "support/test_widgets.h"

namespace pelvar::test {

class SmallCompany : public ::testing::TestWithParam<Backend> {
protected:
    SmallCompany() {
        server.execute(R"(
            DELETE FROM NM_ZELVO; DELETE FROM NM_CONTR; DELETE FROM BI_EMPLE;
            INSERT INTO BI_EMPLE (COD_EMPR, COD_EMPL, NOM_EMPL, APE_EMPL, FEC_NACI) VALUES
                (1, 101, 'INES', 'CORDERO', '1980-05-04 00:00:00'),
                (1, 102, 'INGRID', 'O''NEIL', '1990-04-05 00:00:00'),
                (1, 1030, 'FERNANDO', 'MUÑOZ', NULL),
                (2, 101, 'JUAN', 'PEREZ', NULL);
            INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT, IND_ACTI, COD_CCOS, FEC_INGR) VALUES
                (1, 101, '1', 'A', 10, '2015-03-02 00:00:00'),
                (1, 102, '1', 'I', 10, '2015-02-03 00:00:00'),
                (1, 102, '2', 'A', 20, '2019-07-01 00:00:00'),
                (1, 1030, '1', 'A', 30, '2018-01-15 00:00:00'),
                (2, 101, '1', 'A', 20, '2015-03-02 00:00:00');
            INSERT INTO NM_ZELVO (COD_EMPR, RMT_VACA, COD_EMPL, NRO_CONT, SEC_EMPL, FEC_CAU1,
                                  DIA_TOMT, OBS_ERVA, ACT_HORA) VALUES
                (1, 1, 101, '1', 1, '2020-01-02 00:00:00', 15, 'CORDERO', '2024-03-10 23:59:59'),
                (1, 2, 102, '1', 1, '2020-02-01 00:00:00', 5, 'O''NEIL', '2024-03-10 00:00:00'),
                (1, 3, 102, '2', 1, '2021-06-30 00:00:00', 10, 'INGRID', '2024-03-11 00:00:00'),
                (1, 4, 1030, '1', 1, '2019-12-31 00:00:00', 0, NULL, '2024-03-09 23:59:59'),
                (2, 5, 101, '1', 1, '2020-01-02 00:00:00', 15, 'CORDERO', '2024-03-10 12:00:00'))");
        form.setObjectName("FrmPrueba");
        setErrorHandler([this](const std::exception& error) { errors << messageOf(error); });
    }
    ~SmallCompany() override { EXPECT_EQ(errors, QStringList()); }

    // The one error shown since the last call.
    QString takeError() { return std::exchange(errors, {}).join(" + "); }

    TestServer server{GetParam()};
    TestSession session{server};
    User user;
    QStringList errors;
    QWidget form;
};

// The values of a field in every row, separated by blanks.
inline QString valuesOf(const DataSet& rows, const QString& field) {
    QStringList values;
    rows.forEachRow([&] { values << rows[field].asString(); });
    return values.join(' ');
}

// The expression cell of a query grid's row with that description.
inline QTableWidgetItem* cellFor(const QWidget* dialog, const QString& grid, const QString& label) {
    auto* table = child<QTableWidget>(dialog, grid);
    for (int row = 0; row < table->rowCount(); ++row)
        if (table->item(row, 0)->text() == label)
            return table->item(row, 1);
    return nullptr;
}

// Finds the field with the query dialog's search box, and types over its expression.
inline void typeExpression(const QWidget* dialog, const QString& label, const QString& text) {
    fill(dialog, "Edit1", label + '\t' + text);
}

}  // namespace pelvar::test
