#include "platform/widgets/screen_ahead.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QImageReader>
#include <thread>

#include "platform/widgets/icons.h"

namespace pelvar {
namespace {

// Joined before the application goes, whose font database and plugins it uses.
std::thread* preparing = nullptr;

}  // namespace

void prepareScreenAhead() {
    if (preparing)
        return;
    // The fonts first: the screen's first control measures text.
    preparing = new std::thread([] {
        QFontDatabase::families();  // the first text measured or drawn would ask the system
        QImageReader::supportedImageFormats();  // what a menu bar's own picture is read with
    });
    readPicturesAhead();
    qAddPostRoutine([] {
        preparing->join();
        delete std::exchange(preparing, nullptr);
    });
}

}  // namespace pelvar
