#include "platform/widgets/icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QStandardPaths>

#include "platform/core/text.h"

namespace pelvar {
namespace {

struct Picture {
    const char16_t* name;
    const char* file;  // within the theme
};

constexpr Picture kPictures[] = {
    {u"dbn_PRIMERO", "actions/22/go-first"},
    {u"dbn_ANTERIOR", "actions/22/go-previous"},
    {u"dbn_PROXIMO", "actions/22/go-next"},
    {u"dbn_ULTIMO", "actions/22/go-last"},
    {u"dbn_INSERTAR", "actions/22/list-add"},
    {u"dbn_BORRAR", "actions/22/edit-delete"},
    {u"dbn_EDITAR", "actions/22/document-edit"},
    {u"dbn_APLICAR", "actions/22/dialog-ok-apply"},
    {u"dbn_CANCELAR", "actions/22/dialog-cancel"},
    {u"dbn_REFRESCAR", "actions/22/view-refresh"},

    {u"abajo", "actions/22/go-down"},
    {u"abrir", "actions/22/document-open"},
    {u"aceptar", "actions/22/dialog-ok"},
    {u"acerca", "actions/22/help-about"},
    {u"ADJ", "actions/22/mail-attachment"},
    {u"ADJB", "places/32/folder-documents"},
    {u"adjuntos", "actions/22/mail-attachment"},
    {u"agregar", "actions/22/list-add"},
    {u"arriba", "actions/22/go-up"},
    {u"ayuda", "actions/22/help-contents"},
    {u"banda", "actions/22/insert-table-row"},
    {u"borrar", "actions/22/edit-delete"},
    {u"calculadora", "apps/48/accessories-calculator"},
    {u"cancelar", "actions/22/dialog-cancel"},
    {u"carpeta", "places/22/folder"},
    {u"cerrar", "actions/22/dialog-close"},
    {u"confprint", "actions/22/document-properties"},
    {u"copiar", "actions/22/edit-copy"},
    {u"correo", "actions/22/mail-message"},
    {u"cortar", "actions/22/edit-cut"},
    {u"deshacer", "actions/22/edit-undo"},
    {u"detener", "actions/22/process-stop"},
    {u"editar", "actions/22/document-edit"},
    {u"EJECFILTRO", "actions/22/view-filter"},
    {u"excel", "mimetypes/22/application-vnd.ms-excel"},
    {u"Fecha", "actions/22/view-calendar-day"},
    {u"FECHA1", "actions/22/view-calendar-time-spent"},
    {u"fila", "actions/22/arrow-right"},
    {u"forma", "actions/22/view-form"},
    {u"graficas", "actions/22/office-chart-bar"},
    {u"guardar", "actions/22/document-save"},
    {u"imagen", "actions/22/insert-image"},
    {u"limpiar", "actions/22/edit-clear"},
    {u"lista", "actions/22/view-list-details"},
    {u"NOTAS", "actions/22/view-pim-notes"},
    {u"NOTASB", "apps/48/knotes"},
    {u"ordenar", "actions/22/view-sort"},
    {u"pdf", "mimetypes/22/application-pdf"},
    {u"pegar", "actions/22/edit-paste"},
    {u"pelvar", "apps/48/office-calendar"},
    {u"presentacion", "actions/22/document-print-preview"},
    {u"printer", "actions/22/document-print"},
    {u"prioridadAlta", "actions/22/flag-red"},
    {u"prioridadBaja", "actions/22/flag-green"},
    {u"prioridadMedia", "actions/22/flag-yellow"},
    {u"QBE", "actions/22/system-search"},
    {u"quitar", "actions/22/list-remove"},
    {u"reportes", "actions/22/office-report"},
    {u"salir", "actions/22/application-exit"},
    {u"sumatoria", "actions/22/insert-math-expression"},
    {u"texto", "actions/22/insert-text"},
    {u"tinyqbe", "actions/22/system-search"},
    {u"TVxAccessExport", "mimetypes/22/application-vnd.ms-access"},
    {u"VxNivel", "actions/22/view-list-tree"},
    {u"VXPFIELD", "actions/22/edit-find"},
    {u"word", "mimetypes/22/application-msword"},
};

// The picture's file is read when it is first sized or drawn, and once for all its icons: a form
// makes many more buttons and menu items than it shows at first.
class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(QString file) : file_(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return loaded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return loaded().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return loaded().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new PictureEngine(file_); }
    QString key() const override { return "PictureEngine"; }

private:
    const QIcon& loaded() {
        if (icon_.isNull()) {
            static QHash<QString, QIcon> read;  // widgets live on one thread only
            auto found = read.find(file_);
            icon_ = found != read.end() ? *found : *read.insert(file_, QIcon(file_));
        }
        return icon_;
    }

    QString file_;
    QIcon icon_;
};

}  // namespace

QIcon picture(const QString& name) {
    const bool dark = QGuiApplication::palette().window().color().lightness() < 128;
    for (const Picture& known : kPictures)
        if (sameName(known.name, name)) {
            const QString file = QStandardPaths::locate(
                QStandardPaths::GenericDataLocation,
                QString("icons/%1/%2.svg").arg(dark ? "breeze-dark" : "breeze", known.file));
            return file.isEmpty() ? QIcon() : QIcon(new PictureEngine(file));
        }
    return {};
}

}  // namespace pelvar
