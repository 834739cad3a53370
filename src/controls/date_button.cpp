/*
 * Opens a modal calendar from a button and puts the chosen day into Fecha and, where editing is
 * allowed, into the bound field. A click first writes out pending edits, then sets up the dialog's
 * markings and anchor, and only then runs it through GetDate. The dialog places itself when it is
 * shown and marks non-working days again at each change of month.
 */
#include "controls/date_button.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QScreen>
#include <QTextCharFormat>

#include "platform/core/formats.h"
#include "platform/widgets/bound_widget.h"
#include "platform/widgets/layouts.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

// Call markDays and placeBelow before GetDate, which runs the dialog until it closes.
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

    void markDays(std::function<QList<QDate>(QDate, QDate)> nonWorkingDays) {
        // Without a callback the calendar keeps its own weekend format.
        if (!nonWorkingDays)
            return;
        nonWorking_ = std::move(nonWorkingDays);
        // Saturday and Sunday get Monday's format, because a weekend day may be a working one;
        // from here on only the callback decides what is marked.
        const QTextCharFormat usual = calendar_->weekdayTextFormat(Qt::Monday);
        for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
            calendar_->setWeekdayTextFormat(day, usual);
        onSignal(calendar_, &QCalendarWidget::currentPageChanged,
                 [this](int year, int month) { markMonth(year, month); });
    }

    // Below the button, and within the screen, once its size is known.
    void placeBelow(const QWidget* button) { anchor_ = button; }

    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        if (!anchor_)
            return;
        const QWidget* button = anchor_;
        const QRect free = button->screen()->availableGeometry();
        const QSize frame = frameGeometry().size();
        // Lines up the right edges: a frame 300 wide under a button 30 wide starts 270 to the left
        // of the button.
        QPoint at = button->mapToGlobal(QPoint(button->width() - frame.width(), button->height()));
        // QRect::bottom() is the last row inside, so the edge lies one further: an area of 1040
        // rows from 0 has bottom 1039.
        if (at.y() + frame.height() > free.bottom() + 1)  // above it, when there is no room below
            at.setY(button->mapToGlobal(QPoint()).y() - frame.height());
        // The upper limit is never less than the left edge, even for a frame wider than the
        // screen, as std::clamp requires.
        at.setX(std::clamp(at.x(), free.left(),
                           std::max(free.left(), free.right() + 1 - frame.width())));
        at.setY(std::max(at.y(), free.top()));
        move(at);
    }

    QString GetDate(const QString& start) {
        // A start that is no date, such as an empty field, opens the calendar at today.
        calendar_->setSelectedDate(formats::parseDate(start).value_or(DateTime::today()).date());
        // Needed for the first page, since currentPageChanged comes only when the page changes.
        markMonth(calendar_->yearShown(), calendar_->monthShown());
        return exec() == Accepted ? formats::date(calendar_->selectedDate()) : TQvFecha::kUnknown;
    }

private:
    // With the days of the next and last month that the page shows.
    void markMonth(int year, int month) {
        if (!nonWorking_)
            return;
        // A null date clears the formats of all dates, so marks of the page shown before do not
        // pile up.
        calendar_->setDateTextFormat({}, {});
        QTextCharFormat free;
        free.setForeground(QColor(190, 0, 0));
        free.setBackground(QColor(255, 228, 228));
        const QDate first(year, month, 1);
        guarded([&] {
            // For June this asks for 25 May to 15 July.
            for (const QDate day : nonWorking_(first.addDays(-7), first.addMonths(1).addDays(14)))
                calendar_->setDateTextFormat(day, free);
        });
    }

    std::function<QList<QDate>(QDate, QDate)> nonWorking_;
    // Becomes null if the button is destroyed, and showEvent then leaves the position alone.
    QPointer<const QWidget> anchor_;
    QCalendarWidget* calendar_ = named("MnthClndrPelvar", new QCalendarWidget);
};

// What is typed elsewhere comes before the date. A refused text in the date's own edit is what the
// user has come to replace.
void writeWhatIsTyped(DataSet& rows, const QString& dateField) {
    try {
        rows.updateRecord();
    } catch (const Error&) {
        // Any other place of the focus means that the refused text is not the one about to be
        // replaced, so the error goes on and no calendar opens.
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
    TPelvarDate calendar(this);
    calendar.markDays(nonWorkingDays);
    calendar.placeBelow(this);
    // A cancel also overwrites Fecha. Without a data source the next click then starts from
    // kUnknown, which is no date, and so from today.
    Fecha = calendar.GetDate(rows ? rows->field(DatField).asString() : Fecha);
    // A source without autoEdit is written only while its row is being inserted; otherwise the
    // choice is left in Fecha alone.
    if (rows && Fecha != kUnknown && (source_->autoEdit || rows->isInserting())) {
        rows->edit();
        rows->field(DatField).setText(Fecha);
    }
}

}  // namespace pelvar
