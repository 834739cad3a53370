#include "framework/status_line.h"

#include <QKeySequence>
#include <QTime>

#include "controls/data_grid.h"
#include "platform/widgets/bound_edits.h"
#include "platform/widgets/layouts.h"

namespace pelvar {
namespace {

// An invalid colour gives the panel its own back.
void tint(QLabel* panel, const QColor& color) {
    QPalette palette;
    if (color.isValid()) {
        palette.setColor(QPalette::Window, color);
        palette.setColor(QPalette::WindowText, qGray(color.rgb()) < 128 ? Qt::white : Qt::black);
    }
    panel->setPalette(palette);
}

QColor colorOfEngine(const QString& engine) {
    if (engine == "ORA")
        return Qt::red;
    if (engine == "MSSQL")
        return Qt::blue;
    return engine == "PG" ? QColor(0, 128, 0) : QColor();
}

}  // namespace

StatusLine::StatusLine(DataSource* company)
    : Panel4(label("Panel4")),
      PD(label("PD")),
      pnlEmpresa(new DbText("dbtEmpresa", company, "INI_EMPR")),
      pnlUsuario(label("pnlUsuario")),
      pnlPrograma(label("pnlPrograma")),
      pnlMotor(label("pnlMotor")) {
    setObjectName("PnlStatus");
    for (QLabel* panel : {Panel4, PD, pnlEmpresa, pnlUsuario, pnlPrograma, pnlMotor}) {
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setAutoFillBackground(true);
        panel->setMargin(2);
        panel->setMinimumWidth(panel == pnlUsuario ? 140 : 90);
        panel->setAlignment(panel == PD ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    Panel4->setToolTip("Registros de la consulta");
    setLayout(tight(row({Panel4, grow(PD), pnlEmpresa, pnlUsuario, pnlPrograma, pnlMotor})));
    MostrarAyuda({});
}

void StatusLine::MostrarAyuda(const QString& hint) {
    if (!hint.isEmpty())
        PD->setText(hint);
    else if (!news_.isEmpty())
        PD->setText(news_);
    else
        PD->setText(keysHelp());
}

void StatusLine::offerKeys(std::vector<OfferedKeys> keys) {
    keys_ = std::move(keys);
    MostrarAyuda({});
}

// The keys are written as the menus and the tool tips write them, in the language of the
// translations loaded.
QString StatusLine::keysHelp() const {
    QStringList parts;
    for (const auto& [keys, action, usable] : keys_)
        if (usable())
            parts << keys.toString(QKeySequence::NativeText) + ' ' + action;
    return parts.join("   ·   ");
}

void StatusLine::say(const QString& news) {
    news_ = QTime::currentTime().toString("HH:mm") + "   " + news;
    PD->setToolTip(news);  // a long path may not fit
    MostrarAyuda({});
}

void StatusLine::showEngine(const QString& engine, bool tracing) {
    pnlMotor->setText(engine);
    tint(pnlMotor, tracing ? QColor(255, 255, 6) : colorOfEngine(engine));
}

void StatusLine::showOtherCompany(bool other) {
    for (QLabel* panel : {Panel4, PD, pnlEmpresa, pnlUsuario, pnlPrograma})
        tint(panel, other ? kInfoBackground : QColor());
}

}  // namespace pelvar
