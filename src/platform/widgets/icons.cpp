/*
 * Turns picture names into icons drawn from the Breeze theme's SVG files, with one parsed file and
 * one set of pixmaps shared by every icon of the same picture. picture finds the entry and its
 * path, and wraps the path in a PictureEngine; parsing waits until that engine is asked for a size
 * or a pixmap. readPicturesAhead does the locating and parsing earlier on a second thread. The two
 * threads meet at once-flags, so whichever comes second waits for the result or reuses it. All of
 * this state sits in one Pictures object that is created on first use and deleted with the
 * application.
 */
#include "platform/widgets/icons.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/text.h"

namespace pelvar {
namespace {

struct Picture {
    const char16_t* name;
    const char* file;  // within the theme
};

// Several names may share a file, as "agregar" and "dbn_INSERTAR" do, and they then share its
// parsed form too, since that is kept by path. An entry's position here is also its index in
// Pictures::locations.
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

constexpr size_t kPictureCount = std::size(kPictures);

// A picture's file, read once when one of its icons is first sized or drawn, or ahead of that on
// a thread of its own, and what it has been drawn as. A form makes many more buttons and menu
// items than it shows at first, many with the same picture.
struct PictureFile {
    // Guards the renderer and drawnAhead: both are written inside the call_once and may be used
    // only after passing through it.
    std::once_flag read;
    std::unique_ptr<QSvgRenderer> renderer;
    // Images rather than pixmaps, because QPixmap belongs to the interface thread.
    std::vector<QImage> drawnAhead;  // at the sizes of buttons, when read ahead
    QHash<QString, QPixmap> drawn;   // by size and mode, on the interface thread alone
};

// The sizes that buttons and tool bars draw their pictures at.
constexpr int kUsualSizes[] = {16, 22};

QImage draw(QSvgRenderer& renderer, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds arbitrary memory; zero makes it fully transparent before the picture is
    // drawn over it.
    image.fill(0);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Where each picture's file is, for a light and for a dark theme, found once.
struct Location {
    std::once_flag found;
    QString file;
};

// The pixmaps go with the application, not after it, and so does the thread that reads ahead.
struct Pictures {
    // Guards the map alone, not what its entries hold. Entries are not removed while this object
    // lives, so a reference to one stays good after the lock is released.
    std::mutex mutex;
    std::unordered_map<QString, std::unique_ptr<PictureFile>> files;
    // The first index is 0 for the light theme and 1 for the dark one.
    Location locations[2][kPictureCount];
    std::thread readingAhead;
    std::atomic<bool> readAhead = false;
};

// The reading thread is handed a reference to the object and does not go through this pointer,
// which has no lock of its own.
Pictures* pictures = nullptr;

Pictures& allPictures() {
    if (!pictures) {
        pictures = new Pictures;
        // Runs when the application object is destroyed. The thread has to be joined before the
        // delete: it still uses the object, and destroying a joinable std::thread ends the
        // program.
        qAddPostRoutine([] {
            if (pictures->readingAhead.joinable())
                pictures->readingAhead.join();
            delete std::exchange(pictures, nullptr);
        });
    }
    return *pictures;
}

// Works in two steps. The lock covers only finding or adding the entry; the slow parse happens
// outside it, so different files can be read at the same time while a second request for the same
// file waits at its once-flag.
PictureFile& pictureFile(Pictures& all, const QString& name) {
    PictureFile* file = nullptr;
    {
        const std::scoped_lock lock(all.mutex);
        std::unique_ptr<PictureFile>& entry = all.files[name];
        if (!entry)
            entry = std::make_unique<PictureFile>();
        file = entry.get();
    }
    std::call_once(file->read, [&] {
        auto renderer = std::make_unique<QSvgRenderer>(name);
        // Either thread may get here first. On the interface thread nothing is drawn in advance,
        // because pixmap() draws just the size it needs.
        if (QThread* interface = QCoreApplication::instance()->thread();
            QThread::currentThread() != interface) {
            // Drawn here while no other thread has the renderer, and handed over with it.
            for (const int side : kUsualSizes)
                if (const QSize size =
                        renderer->defaultSize().scaled(side, side, Qt::KeepAspectRatio);
                    renderer->isValid() && !size.isEmpty())
                    file->drawnAhead.push_back(draw(*renderer, size));
            // A QObject can only be moved away by the thread it lives in, so the reading thread
            // does this itself, after its last use of the renderer.
            renderer->moveToThread(interface);
        }
        // Set even when the file could not be parsed, so callers test isValid() and not the
        // pointer.
        file->renderer = std::move(renderer);
    });
    return *file;
}

PictureFile& pictureFile(const QString& name) {
    return pictureFile(allPictures(), name);
}

// For "abajo" in a dark theme this looks for "icons/breeze-dark/actions/22/go-down.svg" in the
// system's data folders. A file that is not found leaves an empty path, which is remembered too,
// so the search is not repeated.
const QString& located(Pictures& all, bool dark, size_t index) {
    Location& location = all.locations[dark][index];
    std::call_once(location.found, [&] {
        location.file = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation,
            QString("icons/%1/%2.svg").arg(dark ? "breeze-dark" : "breeze", kPictures[index].file));
    });
    return location.file;
}

bool isDark() {
    // Lightness runs from 0 to 255, so a white window (255) counts as light and a black one (0) as
    // dark.
    return QGuiApplication::palette().window().color().lightness() < 128;
}

// Draws its file as Qt's own engine for such files does, scaled to fit the size, with the style's
// disabled, active or selected look; every state looks the same.
class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(QString file) : file_(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The rectangle is in logical units: 22 by 22 on a screen with ratio 2 asks for a pixmap
        // of 44 by 44, which then fills the same rectangle sharply.
        const QSize size = rect.size() * painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        PictureFile& file = pictureFile(file_);
        // A 22 by 22 picture in the Normal mode, whose value is 0, has the key "22 22 0".
        const QString key = QString("%1 %2 %3").arg(size.width()).arg(size.height()).arg(mode);
        if (const auto found = file.drawn.constFind(key); found != file.drawn.cend())
            return *found;
        // The entry is added before the checks below, so a file that cannot be drawn leaves a null
        // pixmap here and later calls return it at once. The reference holds because nothing else
        // is added to the hash before the return.
        QPixmap& drawn = file.drawn[key];
        QSvgRenderer& renderer = *file.renderer;
        const QSize scaled = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
        if (!renderer.isValid() || scaled.isEmpty())
            return drawn;
        // Compared by the scaled size, not the one asked for: a square picture wanted at 30 by 22
        // scales to 22 by 22 and finds the image drawn ahead.
        const auto ahead = std::ranges::find(file.drawnAhead, scaled, &QImage::size);
        drawn =
            QPixmap::fromImage(ahead != file.drawnAhead.end() ? *ahead : draw(renderer, scaled));
        if (mode != QIcon::Normal) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        return drawn;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Draws the pixmap to measure it, which is not wasted: it stays in the cache for the
        // painting that follows. The answer can be smaller than the size asked for, as proportions
        // are kept.
        return pixmap(size, mode, state).size();
    }
    // Copying the path is enough, because the renderer and the pixmaps are shared through
    // pictureFile.
    QIconEngine* clone() const override { return new PictureEngine(file_); }
    QString key() const override { return "PictureEngine"; }

private:
    QString file_;
};

}  // namespace

QIcon picture(const QString& name) {
    for (size_t index = 0; index < kPictureCount; ++index)
        if (sameName(kPictures[index].name, name)) {
            // The theme is chosen when the icon is made, and the icon keeps that file from then
            // on.
            const QString& file = located(allPictures(), isDark(), index);
            return file.isEmpty() ? QIcon() : QIcon(new PictureEngine(file));
        }
    return {};
}

void readPicturesAhead() {
    Pictures& all = allPictures();
    // A thread that has finished stays joinable until it is joined, so this also stops a second
    // run after the first is over.
    if (all.readingAhead.joinable())
        return;
    // The palette is read here, on the calling thread, and passed by value. Only the files of the
    // theme in use are read.
    all.readingAhead = std::thread([&all, dark = isDark()] {
        for (size_t index = 0; index < kPictureCount; ++index)
            if (const QString& file = located(all, dark, index); !file.isEmpty())
                pictureFile(all, file);
        // Set after the last entry; pictures whose file was not found are skipped and do not hold
        // it back.
        all.readAhead = true;
    });
}

bool picturesAreReadAhead() {
    return allPictures().readAhead;
}

}  // namespace pelvar
