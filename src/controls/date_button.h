// The button that opens the calendar and writes the chosen day into a date field.
#pragma once

#include <QDate>
#include <functional>

#include "platform/dataset/data_source.h"
#include "platform/widgets/buttons.h"

namespace pelvar {

class TQvFecha : public SpeedButton {
public:
    static constexpr char kUnknown[] = "Unknown";

    // Clicks that a form connects run after the field has been written.
    explicit TQvFecha(const QString& name, DataSource* source = nullptr, QString datField = {});

    // The last date chosen, or kUnknown after a cancel. Without a data source the calendar opens
    // at this one.
    QString Fecha;
    const QString DatField;

    // The days between the two that are not working days, which the calendar marks. Without it
    // the calendar marks the weekends.
    std::function<QList<QDate>(QDate first, QDate last)> nonWorkingDays;

private:
    void chooseDate();

    QPointer<DataSource> source_;
};

}  // namespace pelvar
