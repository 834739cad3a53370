// A template together with what it reads, and the three things that a user does with it.
#pragma once

#include "platform/core/event.h"
#include "platform/report/document.h"
#include "platform/report/environment.h"

class QWidget;

namespace pelvar::report {

class Report : public QObject {
public:
    explicit Report(const QString& name, QObject* owner = nullptr);

    Template design;
    Environment environment;
    // Gets the preview window before it is shown.
    std::function<void(QWidget&)> onPreview;

    Document prepare() const { return prepare(design.page); }
    Document prepare(const PageSetup& page) const;

    // Writes each page as soon as it is laid out, and keeps none.
    void exportPdf(const QString& path) const;

    // All three are modal.
    void preview(QWidget* parent) const;
    void print(QWidget* parent) const;
    // False when the user left the design as it was.
    bool openDesigner(QWidget* parent);
};

}  // namespace pelvar::report
