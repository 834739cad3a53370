// Clerks who have all typed before any of them saves, so that no rule sees the others' rows.
#include <latch>
#include <thread>

#include "vacation/rules/payroll_fixture.h"

namespace pelvar::test {
namespace {

constexpr int kClerks = 16;

class Race : public Payroll {
protected:
    // Each clerk is a thread with a session and data module of its own, so the server is what they
    // share.
    Race() : Payroll({Engine::PostgreSQL, Transport::Http}) {}

    // What each was told, sorted; empty for those who saved.
    QStringList saveAtOnce(const std::function<void(DataSet&, int clerk)>& typeRow) {
        std::vector<QString> told(kClerks);
        // The latch opens once all 16 have arrived, and they arrive from afterPost. A clerk
        // refused before that event would leave the others waiting for good, so typeRow must give
        // a row that gets that far.
        std::latch checked(kClerks);
        const auto work = [&](int clerk) {
            TestSession own(server);
            TDtmNmZelvo data(own);
            data.QryNmZelvo.SetCommandText(rows.commandText());
            data.QryNmZelvo.open();
            typeRow(data.QryNmZelvo, clerk);
            data.QryNmZelvo.afterPost.add([&] { checked.arrive_and_wait(); });
            const bool saved = data.QryNmZelvo.post();
            EXPECT_EQ(saved, own.script.texts.isEmpty());
            // Each thread writes its own element of a vector sized beforehand, so no lock is
            // needed.
            told[clerk] = own.script.texts.join('\n');
        };
        std::vector<std::jthread> clerks;
        for (int clerk = 0; clerk < kClerks; ++clerk)
            clerks.emplace_back(work, clerk);
        // Destroying a jthread joins it, so the outcomes are complete before they are sorted.
        // Empty texts sort first, where allButOne puts its single one.
        clerks.clear();
        std::ranges::sort(told);
        return {told.begin(), told.end()};
    }

    static QStringList allButOne(const QString& refusal) {
        return QStringList("") + QStringList(kClerks - 1, refusal);
    }
};

TEST_F(Race, TheDaysOfAPeriodAreGrantedOnce) {
    given();
    const QStringList told = saveAtOnce([](DataSet& row, int clerk) {
        row.append();
        row["cod_empl"].set(900);
        row["fec_pago"].setText("01/03/2024");
        // Starts are 28 days apart and fifteen working days from a Monday span 19, so no dates
        // cross and the dispute is only over the period's days.
        row["fec_dis1"].set(Value("04/03/2024").toDateTime().addDays(28 * clerk));
    });
    EXPECT_EQ(told, allButOne("Se acaba de guardar otra programación de este contrato. Descarte "
                              "este registro e ingréselo de nuevo para calcular sus días."));
    EXPECT_EQ(stored("PER_DISF, DIA_TOMT"), "1|15");
}

TEST_F(Race, OnlyOneVacationIsMovedToTheSameDates) {
    QString vacations;
    for (int sequence = 1; sequence <= kClerks; ++sequence)
        vacations += programmed({.sequence = sequence, .inTime = "5", .state = "P"});
    given(vacations);
    const QStringList told = saveAtOnce([](DataSet& row, int clerk) {
        row.moveTo(clerk);
        row.edit();
        // Five working days from Monday 4 end on the 8th, and from Wednesday 6 on the 12th, so the
        // two choices cross without being equal.
        row["fec_dis1"].setText(clerk % 2 ? "04/03/2024" : "06/03/2024");
    });
    EXPECT_EQ(
        told,
        allButOne("Existen periodos de Disfrute, que se cruzan con el registro modificado.."));
    EXPECT_EQ(stored("FEC_DIS1").count("2024-03"), 1);
}

}  // namespace
}  // namespace pelvar::test
