// The template under design, with what is selected in it and the way back from every change.
#pragma once

#include "platform/core/event.h"
#include "platform/report/template.h"

namespace pelvar::report {

// A band, or one of its items; -1 stands for none.
struct Selection {
    int band = -1;
    int item = -1;

    bool operator==(const Selection&) const = default;
};

class Draft {
public:
    // The names of the owner's data sets and functions cannot be given to an object.
    Draft(Template design, QStringList reservedNames);

    const Template& design() const { return now_.design; }
    Selection selection() const { return now_.selection; }
    const Band* band() const;
    const Band* bandAlone() const { return item() ? nullptr : band(); }
    const Item* item() const;
    void select(Selection selection);

    // Nothing changes when the work throws or leaves a name that scripts could not use.
    // Changes in a row that share a topic, such as the keystrokes of one text, are undone together.
    void change(const std::function<void(Template&)>& work, const QString& topic = {});
    void changeBand(const std::function<void(Band&)>& work, const QString& topic = {});
    void changeItem(const std::function<void(Item&)>& work, const QString& topic = {});
    bool canUndo() const { return !history_.empty(); }
    void undo();

    // In the selected band, or else the first data band, at the first free place.
    void addItem(Item item);
    // Where a band of that kind belongs; a child goes under the selected band.
    void addBand(BandKind kind, const QString& dataSet);
    // The band grows to hold the item.
    void placeItem(int band, const QRectF& rect, const QString& topic = {});
    void moveBand(int step);
    void removeSelected();

    // The design or the selection.
    Event<> onChange;

private:
    struct State {
        Template design;
        Selection selection;
    };

    void apply(const std::function<void(State&)>& work, const QString& topic = {});
    void checkNewNames(const Template& changed) const;

    State now_;
    std::vector<State> history_;
    QString lastTopic_;
    QStringList reservedNames_;
};

// The items keep their share of the width.
void changePage(Template& design, const PageSetup& page);

}  // namespace pelvar::report
