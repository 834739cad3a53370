// The top of a dialog: the suite's logo beside a title of two lines.
#pragma once

#include <QLabel>
#include <QLayout>

namespace pelvar {

QLabel* logo(int size = 22, const QString& name = "ImgPelvar");

QLayout* formHeading(const QString& firstLine, const QString& secondLine,
                     const QString& logoName = "ImgPelvar");

}  // namespace pelvar
