#include "controls/form_heading.h"

#include "platform/widgets/icons.h"
#include "platform/widgets/layouts.h"

namespace pelvar {

QLabel* logo(int size, const QString& name) {
    QLabel* image = label(name);
    image->setPixmap(picture("pelvar").pixmap(size));
    image->setToolTip("Acerca de Pelvar");
    return image;
}

QLayout* formHeading(const QString& firstLine, const QString& secondLine, const QString& logoName) {
    const auto line = [](const QString& text) {
        auto* title = new QLabel(text);
        QFont font = title->font();
        font.setPointSizeF(font.pointSizeF() * 1.25);
        font.setBold(true);
        title->setFont(font);
        return title;
    };
    return row({logo(44, logoName), tight(column({line(firstLine), line(secondLine)})), stretch});
}

}  // namespace pelvar
