// The top of a dialog: the suite's logo beside a title of two lines.
#pragma once

#include <QLayout>

namespace pelvar {

QLayout* formHeading(const QString& firstLine, const QString& secondLine,
                     const QString& logoName = "ImgPelvar");

}  // namespace pelvar
