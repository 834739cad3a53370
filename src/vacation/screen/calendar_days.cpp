/*
 * Gives the date buttons of a record panel a function that fetches the days off between two dates.
 * The query runs on each call and reads the row as it is then, so a change of row or group needs
 * no new wiring.
 */
#include "vacation/screen/calendar_days.h"

#include "controls/date_button.h"
#include "platform/dataset/client_data_set.h"

namespace pelvar {
namespace {

// A row without a group yet shows the calendar of the company's first one.
constexpr char kDaysOff[] =
    "SELECT FEC_CALE FROM GN_CALEN WHERE COD_EMPR = :P_COD_EMPR AND IND_LABO = 'N'"
    " AND FEC_CALE BETWEEN :P_FEC_INIC AND :P_FEC_FINA AND COD_TIPC = "
    "(SELECT CAL_VACA FROM NM_GPROT WHERE COD_EMPR = :P_COD_EMPR AND COD_GPRO = "
    "COALESCE(:P_COD_GPRO, (SELECT MIN(COD_GPRO) FROM NM_GPROT WHERE COD_EMPR = :P_COD_EMPR)))";

}  // namespace

void markNonWorkingDays(const QWidget& recordPanel, Session& session, const VacationRow& row) {
    // Each button keeps a copy of this function, but session and row are held by reference and
    // must outlive its use.
    const auto daysOff = [&session, &row](QDate first, QDate last) {
        ClientDataSet days("CdsTemporal", &session.DCOMCnction);
        // Without a current row, the session's company is used with a null group, which COALESCE
        // turns into the lowest group code.
        const bool ownCompany = row.dataSet.isOpen() && !row.dataSet.isEmpty();
        days.openStatement(kDaysOff, {{"P_COD_EMPR", ownCompany ? row.cod_empr.value()
                                                                : Value(session.gSmEmpresaActual)},
                                      {"P_FEC_INIC", DateTime(first)},
                                      {"P_FEC_FINA", DateTime(last)},
                                      {"P_COD_GPRO", ownCompany ? row.cod_gpro.value() : Value()}});
        QList<QDate> result;
        days.forEachRow([&] { result << days["FEC_CALE"].asDate().date(); });
        return result;
    };
    for (QToolButton* button :
         recordPanel.findChildren<QToolButton*>())  // they have no meta-object
        if (auto* dateButton = dynamic_cast<TQvFecha*>(button))
            dateButton->nonWorkingDays = daysOff;
}

}  // namespace pelvar
