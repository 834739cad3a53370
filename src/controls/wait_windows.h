// The two windows that long work shows while it runs on the interface thread. Neither does any
// work: the caller drives it. While one is shown, no other window takes input.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace pelvar {

// A busy indicator with a running clock.
class TFrmEspera : public QDialog {
public:
    // Shows itself.
    TFrmEspera(QWidget* parent, const QString& text);

    // Lets the window repaint and its clock run. Cheap enough to call for every row.
    void keepTicking();
    // For one long call that cannot be split. It runs on another thread, so it must touch no
    // widget and no data set.
    void keepTickingDuring(const std::function<void()>& work);
    void reject() override {}

private:
    QElapsedTimer gDtHorInic;
    QElapsedTimer sinceEvents_;
};

// Follows a run over a known number of items.
class TFrmInfoP50 : public QDialog {
public:
    explicit TFrmInfoP50(QWidget* parent);

    // Starts a run and shows the window.
    void Inicializar(int pCantidadDeRegistros, bool pResetAll);
    // A new item begins: the next one, or that of the given number.
    void NombreItemActual(const QString& Value, std::optional<int> pInRegActu = {});
    void EmpleadoActual(double pIdentificacion, const QString& pNombre,
                        std::optional<int> pInRegActu = {});
    void MensajeDelProceso(const QString& Value);
    void UltimoError(const QString& Value);
    void ItemActualTerminado() { EmpleadoActualTerminado(); }
    void EmpleadoActualTerminado(std::optional<int> pInRegActu = {});
    void Finalizar();
    // False once the user has pressed the stop button.
    bool ContinuarProceso() const { return FContinuarProceso; }

    void reject() override;

private:
    void showItemNumber();
    void setBarColor(const QColor& color);
    void stop();

    QLabel *LNombreItemActual, *LItemActual, *LMensajeDelProceso, *LUltimoError;
    QLabel *LNumeroDeErroresProducidos, *LUltimoTiempo, *LTiempoTranscurrido;
    QProgressBar* GBarraDeAvance;
    QPushButton *BDetenerProceso, *BSalir;

    bool FContinuarProceso = true;
    int FItemActual = 0;
    int FItemsAProcesar = 0;
    int FNumeroDeErroresProducidos = 0;
    int progress_ = 0;
    double FColorRojo = 0;
    double FColorVerde = 255;
    double FPasosDeColor = 0;
    QElapsedTimer FHoraDeInicioTrans;
    QElapsedTimer FHoraDeInicioItem;
    QElapsedTimer sinceEvents_;
};

}  // namespace pelvar
