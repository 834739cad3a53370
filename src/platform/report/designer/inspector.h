// The properties of the selected band or item, those that apply to its kind.
#pragma once

#include <QFormLayout>
#include <QScrollArea>

#include "platform/report/designer/catalog.h"
#include "platform/report/designer/draft.h"

namespace pelvar::report {

class Inspector : public QScrollArea {
public:
    Inspector(Draft& draft, Catalog& catalog);

    // Takes the focus to what the selected object shows.
    void editContent();

private:
    template <class Owner>
    void addEditors(const Owner* (Draft::*selected)() const,
                    void (Draft::*change)(const std::function<void(Owner&)>&, const QString&));
    std::function<QStringList()> suggestionsFor(const QString& property);
    void refresh();

    Draft& draft_;
    Catalog& catalog_;
    QFormLayout* form_;
    std::vector<std::function<void()>> refreshers_;
};

}  // namespace pelvar::report
