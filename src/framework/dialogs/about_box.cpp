/*
 * Shows a modal box with the program's file, dates and versions beside the memory and disk space
 * of the machine. PGn_Acercade() gathers the figures once, before the box is built, so they do not
 * change while it is open. The small helpers build the bold captions and the heading, and the box
 * takes over their widgets with its layout.
 */
#include "framework/dialogs/about_box.h"

#include <QCoreApplication>
#include <QDialog>
#include <QStorageInfo>

#include "platform/core/formats.h"
#include "platform/system/machine.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/icons.h"
#include "platform/widgets/layouts.h"

namespace pelvar {
namespace {

QLabel* caption(const QString& text) {
    auto* result = new QLabel(text);
    result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setBold(result);
    return result;
}

QLayout* banner() {
    auto* logo = new QLabel;
    logo->setPixmap(picture("pelvar").pixmap(44));
    QLabel* name = label("LblProducto", "Pelvar QXV");
    QFont font = name->font();
    // Relative to the label's own font, so the name keeps twice its size whatever the
    // application's font is.
    font.setPointSizeF(font.pointSizeF() * 2);
    name->setFont(font);
    return row({stretch, logo, name, stretch});
}

}  // namespace

void PGn_Acercade(QWidget* parent, const AboutInfo& info) {
    const bool hasFile = !info.fileName.isEmpty();
    // Takes what follows the last hyphen: "Pelvar QXV - Cartera" gives "Cartera", and a name
    // without a hyphen is taken whole. Without a file name the title stays empty.
    const QString title = hasFile ? info.applicationName.section('-', -1).trimmed() : QString();
    // Without a file name the running program's own path stands in, in lower case; a given name is
    // shown as it is.
    const QString file =
        hasFile ? info.fileName : QCoreApplication::applicationFilePath().toLower();
    const machine::Memory memory = machine::memory();
    // This is the volume of the current directory, which need not be the one that holds the
    // program. The shift divides by 1,048,576, so 5,368,709,120 bytes become 5120.
    const qint64 freeMegabytes = QStorageInfo(QDir::current()).bytesAvailable() >> 20;

    QDialog box(parent);
    box.setObjectName("FrmGnAcerc");
    box.setWindowTitle("Acerca de PELVAR QXV");
    QLabel* legal = label("LblAviso",
                          "Este programa está protegido por las leyes de derechos de "
                          "autor. Se usa conforme a su licencia.");
    legal->setWordWrap(true);
    // The capture by reference holds because exec() returns before the box goes out of scope.
    QPushButton* close = pushButton("OkButton", "&Cerrar", "cerrar", [&] { box.accept(); });
    close->setDefault(true);

    // The grid has three columns. Most values span the last two; the memory rows use them for a
    // name and its figure, and the second leaves its caption cell empty.
    box.setLayout(column({
        banner(),
        grid({
            {caption("Título:"), span(label("LblCaption", title), 2)},
            {caption("Nombre del Archivo:"), span(label("lblArchivo", file), 2)},
            {caption("Fecha Archivo Cliente:"), span(label("LblFechaCliente", info.clientDate), 2)},
            {caption("Fecha Archivo Servidor:"),
             span(label("LblFechaServidor", info.serverDate), 2)},
            {caption("Versión Cliente:"), span(label("nVersionCliente", info.clientVersion), 2)},
            {caption("Versión Servidor:"), span(label("nVersionServidor", info.serverVersion), 2)},
            {caption("Memoria:"), label("LblTotal", "Memoria Sistema"),
             grow(label("LblMemoriaTotal", formats::number(memory.kilobytes, "#,###") + " KB"))},
            {{},
             label("LblUsada", "Memoria Usada"),
             label("LblMemoriaUsada", QString("%1 %").arg(memory.percentInUse))},
            {caption("Disco:"),
             span(label("lblLibre", formats::number(freeMegabytes, "#,#") + " MB libres"), 2)},
        }),
        label("LblCprght", QString("© %1 Pelvar · Colombia").arg(DateTime::today().year())),
        legal,
        row({stretch, close}),
    }));
    box.layout()->setSpacing(10);
    box.exec();
}

}  // namespace pelvar
