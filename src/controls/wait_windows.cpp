/*
 * Shows progress for work that occupies the interface thread, where nothing repaints or reacts to
 * a click unless events are handled in between. Both windows therefore handle events from inside
 * the calls the worker makes, at most once per short interval. The item window expects Inicializar
 * first, then NombreItemActual and EmpleadoActualTerminado around each item, and Finalizar at the
 * end. Its stop button only clears a flag, which the caller has to poll through ContinuarProceso.
 */
#include "controls/wait_windows.h"

#include <QCoreApplication>
#include <QTimer>
#include <future>

#include "platform/widgets/buttons.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// Handling events for every row would cost more than the work itself.
void processEventsIfDue(QElapsedTimer& sinceLast) {
    // At most about 25 rounds of events a second. A timer that was never started counts as due, so
    // the first call handles events at once.
    constexpr int kIntervalMs = 40;
    if (sinceLast.isValid() && !sinceLast.hasExpired(kIntervalMs))
        return;
    // Handlers for clicks and timers run inside this call, and so in the middle of the caller's
    // loop.
    QCoreApplication::processEvents();
    sinceLast.start();
}

// 3725 seconds give 1h:02m:05s. A timer that has not started reads as zero, and the hours are not
// capped.
QString clockText(const QElapsedTimer& timer) {
    const qint64 seconds = timer.isValid() ? timer.elapsed() / 1000 : 0;
    return QString::asprintf("%lldh:%02lldm:%02llds", seconds / 3600, seconds / 60 % 60,
                             seconds % 60);
}

}  // namespace

TFrmEspera::TFrmEspera(QWidget* parent, const QString& text) : QDialog(parent) {
    setObjectName("FrmEspera");
    setWindowTitle("Procesando");
    // Together with the empty reject(), this keeps the user from dismissing the window while the
    // work runs.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setModal(true);

    QLabel* message = label("Label1", text);
    QLabel* clock = label("LblTimeEllapsed", clockText(gDtHorInic));
    for (QLabel* line : {message, clock})
        line->setAlignment(Qt::AlignCenter);
    auto* bar = named("ProgressBar1", new QProgressBar);
    // An empty range makes Qt draw a busy indicator instead of a percentage.
    bar->setRange(0, 0);
    setLayout(column({message, bar, clock}));

    auto* timer = named("Timer1", new QTimer(this));
    onSignal(timer, &QTimer::timeout, [this, clock] { clock->setText(clockText(gDtHorInic)); });
    gDtHorInic.start();
    timer->start(1000);
    show();
    // The first call is always due, so the window gets a chance to paint before the work begins.
    keepTicking();
}

void TFrmEspera::keepTicking() {
    processEventsIfDue(sinceEvents_);
}

// The work gets its own thread while this one waits in steps of 10 ms and keeps the window alive.
// The call returns only when the work is done, and get() rethrows here whatever exception it
// threw.
void TFrmEspera::keepTickingDuring(const std::function<void()>& work) {
    std::future<void> result = std::async(std::launch::async, work);
    while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        keepTicking();
    result.get();
}

TFrmInfoP50::TFrmInfoP50(QWidget* parent)
    : QDialog(parent),
      LNombreItemActual(label("LNombreItemActual")),
      LItemActual(label("LItemActual")),
      LMensajeDelProceso(label("LMensajeDelProceso")),
      LUltimoError(label("LUltimoError")),
      LNumeroDeErroresProducidos(label("LNumeroDeErroresProducidos", "0")),
      LUltimoTiempo(label("LUltimoTiempo")),
      LTiempoTranscurrido(label("LTiempoTranscurrido")),
      GBarraDeAvance(named("GBarraDeAvance", new QProgressBar)),
      BDetenerProceso(
          pushButton("BDetenerProceso", "Detener Proceso", "detener", [this] { stop(); })),
      BSalir(pushButton("BSalir", "&Salir", "salir", [this] { close(); })) {
    setObjectName("FrmInfoP50");
    setWindowTitle("Información del Proceso");
    setModal(true);
    setBold(LItemActual);
    LUltimoError->setWordWrap(true);
    GBarraDeAvance->setMinimumWidth(480);

    QWidget* details = panel(
        "PSuperior",
        tight(grid({
                  {span(row({grow(LNombreItemActual), LItemActual}), 2)},
                  {label("LMensaje", "Mensaje del Proceso:"), grow(LMensajeDelProceso)},
                  {label("LUltimo", "Ultimo Error:"), LUltimoError},
                  {label("LErrores", "Número de errores producidos:"), LNumeroDeErroresProducidos},
              }),
              6));
    QWidget* times =
        panel("PSuperior1",
              tight(row({label("LUltimoT", "Ultimo tiempo Registrado:"), LUltimoTiempo, stretch,
                         label("LTmpTrn", "Tiempo Transcurrido:"), LTiempoTranscurrido}),
                    6));
    // Both panels show or hide together: details changes only in the second statement, so both
    // read the same earlier state.
    const auto toggleDetails = [details, times] {
        times->setVisible(details->isHidden());
        details->setVisible(details->isHidden());
    };
    setLayout(column({
        details,
        group("GBTiempos", " Estadísticas ", column({times, GBarraDeAvance})),
        row({pushButton("SBVerDetalles", "&Ver Detalles", "lista", toggleDetails), stretch,
             BDetenerProceso, BSalir}),
    }));
    // The window follows its layout's size, so it shrinks when the panels are hidden.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Without pResetAll only the item counter, bar and colour restart; errors, total time and a
// requested stop carry over, as suits a further stage of the same run.
void TFrmInfoP50::Inicializar(int pCantidadDeRegistros, bool pResetAll) {
    LNombreItemActual->clear();
    FItemsAProcesar = pCantidadDeRegistros;
    FItemActual = progress_ = 0;
    showItemNumber();
    if (pResetAll) {
        FNumeroDeErroresProducidos = 0;
        LNumeroDeErroresProducidos->setNum(0);
        LUltimoError->clear();
        LUltimoTiempo->setText("00m:00s:00ms");
        // The total time starts with the first item, not here.
        FHoraDeInicioTrans.invalidate();
        LTiempoTranscurrido->setText(clockText(FHoraDeInicioTrans));
        BSalir->setEnabled(false);
        BDetenerProceso->setEnabled(true);
        FContinuarProceso = true;
    }
    // Has to follow the reset of FContinuarProceso, since messages are ignored while that is
    // false.
    MensajeDelProceso({});
    // At least 1, because a range of 0 to 0 would turn the bar into a busy indicator and make the
    // next division one by zero.
    GBarraDeAvance->setRange(0, std::max(1, FItemsAProcesar));
    GBarraDeAvance->setValue(0);
    FColorRojo = 0;
    FColorVerde = 255;
    // Each colour changes by 255 over half the items: with 100 items the step is 5.1, so red is
    // full at item 50 and green is gone at item 100.
    FPasosDeColor = 255 / (GBarraDeAvance->maximum() / 2.0);
    setBarColor({0, 255, 0});
    show();
    QCoreApplication::processEvents();
}

void TFrmInfoP50::NombreItemActual(const QString& Value, std::optional<int> pInRegActu) {
    LNombreItemActual->setText(Value);
    FItemActual = pInRegActu.value_or(FItemActual + 1);
    showItemNumber();
    if (!FHoraDeInicioTrans.isValid())
        FHoraDeInicioTrans.start();
    FHoraDeInicioItem.start();
    // Clicks on the stop button are noticed here, so ContinuarProceso is best read after this
    // call.
    processEventsIfDue(sinceEvents_);
}

void TFrmInfoP50::EmpleadoActual(double pIdentificacion, const QString& pNombre,
                                 std::optional<int> pInRegActu) {
    // Fixed notation without decimals keeps all the digits; the default format would turn 12345678
    // into 1.23457e+07.
    NombreItemActual(QString::number(pIdentificacion, 'f', 0) + "   " + pNombre, pInRegActu);
}

void TFrmInfoP50::MensajeDelProceso(const QString& Value) {
    if (FContinuarProceso)
        LMensajeDelProceso->setText(Value);
}

// An empty text clears the last error without counting one. Otherwise the current item's name is
// put in front, so NombreItemActual must already have been called for that item.
void TFrmInfoP50::UltimoError(const QString& Value) {
    if (Value.isEmpty())
        return LUltimoError->clear();
    LUltimoError->setText(LNombreItemActual->text() + ": " + Value);
    LNumeroDeErroresProducidos->setNum(++FNumeroDeErroresProducidos);
}

void TFrmInfoP50::EmpleadoActualTerminado(std::optional<int> pInRegActu) {
    const qint64 ms = FHoraDeInicioItem.isValid() ? FHoraDeInicioItem.elapsed() : 0;
    // 61234 ms are shown as 1m:1s:234ms.
    LUltimoTiempo->setText(
        QString("%1m:%2s:%3ms").arg(ms / 60000 % 60).arg(ms / 1000 % 60).arg(ms % 1000));
    LTiempoTranscurrido->setText(clockText(FHoraDeInicioTrans));
    progress_ = pInRegActu.value_or(progress_ + 1);
    GBarraDeAvance->setValue(progress_);

    // From green to yellow over the first half, and on to red over the second.
    if (2 * progress_ > GBarraDeAvance->maximum())
        FColorVerde = std::max(0.0, FColorVerde - FPasosDeColor);
    else
        FColorRojo = std::min(255.0, FColorRojo + FPasosDeColor);
    setBarColor({int(FColorRojo), int(FColorVerde), 0});
}

void TFrmInfoP50::Finalizar() {
    LTiempoTranscurrido->setText(clockText(FHoraDeInicioTrans));
    MensajeDelProceso("PROCESO TERMINADO");
    BSalir->setEnabled(true);
    BDetenerProceso->setEnabled(false);
    setBarColor(Qt::blue);
}

// Escape and closing the window both end up here. Until Finalizar enables the exit button, they
// only ask the run to stop.
void TFrmInfoP50::reject() {
    if (BSalir->isEnabled())
        QDialog::reject();
    else
        stop();
}

void TFrmInfoP50::stop() {
    // The message must come before the flag, which blocks every later message until a full reset.
    MensajeDelProceso("DETENIENDO EL PROCESO...");
    FContinuarProceso = false;
}

void TFrmInfoP50::showItemNumber() {
    LItemActual->setText(QString("%1 de %2").arg(FItemActual).arg(FItemsAProcesar));
}

void TFrmInfoP50::setBarColor(const QColor& color) {
    QPalette palette = GBarraDeAvance->palette();
    palette.setColor(QPalette::Highlight, color);
    // Black text on green and yellow, white on the darker red and blue.
    palette.setColor(QPalette::HighlightedText, color.green() > 100 ? Qt::black : Qt::white);
    GBarraDeAvance->setPalette(palette);
}

}  // namespace pelvar
