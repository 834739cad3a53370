#include "controls/form_heading.h"

#include "platform/widgets/icons.h"
#include "platform/widgets/layouts.h"

namespace pelvar {

QLayout* formHeading(const QString& firstLine, const QString& secondLine, const QString& logoName) {
    QLabel* logo = label(logoName);
    logo->setPixmap(picture("pelvar").pixmap(44));
    logo->setToolTip("Acerca de Pelvar");

    const auto line = [](const QString& text) {
        auto* title = new QLabel(text);
        QFont font = title->font();
        font.setPointSizeF(font.pointSizeF() * 1.25);
        font.setBold(true);
        title->setFont(font);
        return title;
    };
    return row({logo, tight(column({line(firstLine), line(secondLine)})), stretch});
}

}  // namespace pelvar
