#include "controls/date_button.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>

#include "platform/core/formats.h"
#include "platform/widgets/bound_widget.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

class TPelvarDate : public QDialog {
public:
    explicit TPelvarDate(QWidget* parent) : QDialog(parent) {
        setObjectName("PelvarDate");
        setWindowTitle("Pelvar Calendario");
        calendar_->setLocale(QLocale(QLocale::Spanish, QLocale::Colombia));
        calendar_->setFirstDayOfWeek(Qt::Monday);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        onSignal(calendar_, &QCalendarWidget::activated, [this] { accept(); });

        QPushButton* ok = pushButton("BtnAceptar", "&Aceptar", "aceptar", [this] { accept(); });
        ok->setDefault(true);
        setLayout(column({
            calendar_,
            row({stretch, ok,
                 pushButton("SpeedButton1", "&Cancelar", "cancelar", [this] { reject(); })}),
        }));
        calendar_->setFocus();
    }

    QString GetDate(const QString& start) {
        calendar_->setSelectedDate(formats::parseDate(start).value_or(DateTime::today()).date());
        return exec() == Accepted ? formats::date(calendar_->selectedDate()) : TQvFecha::kUnknown;
    }

private:
    QCalendarWidget* calendar_ = named("MnthClndrPelvar", new QCalendarWidget);
};

// What is typed elsewhere comes before the date. A refused text in the date's own edit is what the
// user has come to replace.
void writeWhatIsTyped(DataSet& rows, const QString& dateField) {
    try {
        rows.updateRecord();
    } catch (const Error&) {
        const auto* edit = dynamic_cast<FieldLink*>(QApplication::focusWidget());
        if (!edit || edit->field() != &rows[dateField])
            throw;
    }
}

}  // namespace

TQvFecha::TQvFecha(const QString& name, DataSource* source, QString datField)
    : SpeedButton(name, "Fecha", "Calendario", [this] { chooseDate(); }),
      DatField(std::move(datField)),
      source_(source) {}

void TQvFecha::chooseDate() {
    DataSet* rows = source_ ? source_->dataSet() : nullptr;
    if (rows)
        writeWhatIsTyped(*rows, DatField);
    Fecha = TPelvarDate(this).GetDate(rows ? rows->field(DatField).asString() : Fecha);
    if (rows && Fecha != kUnknown && (source_->autoEdit || rows->isInserting())) {
        rows->edit();
        rows->field(DatField).setText(Fecha);
    }
}

}  // namespace pelvar
