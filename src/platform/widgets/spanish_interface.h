// While it lives, Qt's own buttons, menus and dialogs speak Spanish.
#pragma once

#include <QLocale>
#include <QTranslator>

namespace pelvar {

class SpanishInterface {
public:
    SpanishInterface();
    ~SpanishInterface();

private:
    QLocale previousLocale_;
    QTranslator translator_;
};

}  // namespace pelvar
