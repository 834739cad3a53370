// The suite's emblem, as its dialogs show it.
#pragma once

#include "platform/widgets/icons.h"
#include "platform/widgets/layouts.h"

namespace pelvar {

inline QLabel* logo() {
    QLabel* image = label("ImgPelvar");
    image->setPixmap(picture("pelvar").pixmap(22));
    image->setToolTip("Acerca de Pelvar");
    return image;
}

}  // namespace pelvar
