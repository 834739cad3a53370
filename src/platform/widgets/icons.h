// The pictures of buttons and menus, taken from the Breeze theme.
#pragma once

#include <QIcon>

namespace pelvar {

// By one of our picture names, in any letter case. An unknown name gives a null icon.
QIcon picture(const QString& name);

// Reads every picture's file on a thread of its own, so that the first painting of a screen
// need not. Once is enough.
void readPicturesAhead();
// Whether that thread has read them all.
bool picturesAreReadAhead();

}  // namespace pelvar
