/*
 * Edits a report template by working on copies: apply() hands the work a copy of the design and
 * selection, and the copy replaces the current state only if its design differs and its new names
 * pass checkNewNames(). The change methods nest, item within band within design, and like the
 * methods that add, move or remove they end in apply(), which keeps the undo history and fires
 * onChange. A work that throws leaves state, history and topic as they were. select() and undo()
 * go round apply() and end a run of merged changes.
 */
#include "platform/report/designer/draft.h"

#include <QRegularExpression>

#include "platform/core/error.h"

namespace pelvar::report {
namespace {

constexpr size_t kMostUndoSteps = 200;
constexpr double kNewBandHeight = 24;

// QRectF does not count touching edges as an intersection, so the new place may begin right at an
// obstacle's edge. On a page 700 wide, an item 100 wide put at 0 over one that ends at 650.4 moves
// to 651, would end at 751, and so goes to the left margin below that item. Each pass moves it
// right or down, so the loop ends.
QRectF freePlace(const Band& band, QRectF rect, double pageWidth) {
    const auto obstacle = [&] {
        return std::ranges::find_if(band.items,
                                    [&](const Item& item) { return item.rect().intersects(rect); });
    };
    for (auto item = obstacle(); item != band.items.end(); item = obstacle()) {
        rect.moveLeft(std::ceil(item->rect().right()));
        if (rect.right() > pageWidth)
            rect.moveTopLeft({0, std::ceil(item->rect().bottom())});
    }
    return rect;
}

void putItem(Band& band, int index, Item item) {
    // The bottom is read before the next line moves the item away. The band grows here but does
    // not shrink.
    band.height = std::max(band.height, item.rect().bottom());
    band.items.insert(band.items.begin() + index, std::move(item));
}

// After the last band that prints no later than that kind, and after that band's children.
int placeOfBand(const std::vector<Band>& bands, BandKind kind) {
    // place == i means that the band just before was counted, so a run of children follows its
    // parent. For kinds 1, 2, Child, 3 and a new 2, place goes 1, 2, 3 and stays there.
    int place = 0;
    for (int i = 0; i < std::ssize(bands); ++i)
        if (bands[i].kind <= kind || (bands[i].kind == BandKind::Child && place == i))
            place = i + 1;
    return place;
}

}  // namespace

Draft::Draft(Template design, QStringList reservedNames)
    : now_{std::move(design)}, reservedNames_(std::move(reservedNames)) {}

const Band* Draft::band() const {
    return selection().band < 0 ? nullptr : &design().bands[selection().band];
}

const Item* Draft::item() const {
    return selection().item < 0 ? nullptr : &band()->items[selection().item];
}

void Draft::select(Selection selection) {
    lastTopic_.clear();
    if (std::exchange(now_.selection, selection) != selection)
        onChange();
}

void Draft::apply(const std::function<void(State&)>& work, const QString& topic) {
    State changed = now_;
    work(changed);
    // A selection that the work set is dropped too when the design stays equal.
    if (changed.design == now_.design)
        return;
    checkNewNames(changed.design);

    // Within a run of one topic the state before its first change is already in the history, so
    // three keystrokes leave one step. An empty topic never merges.
    if (std::exchange(lastTopic_, topic) != topic || topic.isEmpty())
        history_.push_back(std::move(now_));
    if (history_.size() > kMostUndoSteps)
        history_.erase(history_.begin());
    now_ = std::move(changed);
    onChange();
}

void Draft::checkNewNames(const Template& changed) const {
    static const QRegularExpression identifier("^[A-Za-z_][A-Za-z0-9_]*$");
    // Each name already in the design is taken out once, leaving new names and second uses.
    // Renaming B to A beside an A gives A, A: one goes, the other is found twice in all and
    // refused.
    QStringList added = changed.names();
    const QStringList all = added + reservedNames_;
    for (const QString& name : design().names())
        added.removeOne(name);
    for (const QString& name : added) {
        if (!identifier.match(name).hasMatch())
            throw Error(QString("'%1' no es un nombre válido: use letras sin tilde y cifras, sin "
                                "espacios.")
                            .arg(name));
        if (all.count(name) > 1)
            throw Error(QString("El nombre %1 ya está en uso.").arg(name));
    }
}

void Draft::change(const std::function<void(Template&)>& work, const QString& topic) {
    apply([&](State& state) { work(state.design); }, topic);
}

void Draft::changeBand(const std::function<void(Band&)>& work, const QString& topic) {
    // With nothing selected, -1 turns into a huge index and at() throws before anything changes.
    change([&](Template& design) { work(design.bands.at(selection().band)); }, topic);
}

void Draft::changeItem(const std::function<void(Item&)>& work, const QString& topic) {
    changeBand([&](Band& band) { work(band.items.at(selection().item)); }, topic);
}

void Draft::undo() {
    if (!canUndo())
        return;
    now_ = std::move(history_.back());
    history_.pop_back();
    // Otherwise the next change of the same topic would merge into a step that is no longer in the
    // history.
    lastTopic_.clear();
    onChange();
}

void Draft::addItem(Item item) {
    apply([&](State& state) {
        std::vector<Band>& bands = state.design.bands;
        const auto band = state.selection.band >= 0
                              ? bands.begin() + state.selection.band
                              : std::ranges::find(bands, BandKind::Data, &Band::kind);
        if (band == bands.end())
            throw Error("Seleccione primero una banda.");
        item.name = state.design.uniqueName(item.kind == ItemKind::Text ? "Texto" : "Imagen");
        // Cut to its first line, an amount in words would read as a smaller one.
        if (band->stretches && item.kind == ItemKind::Text)
            item.stretch = Stretch::ToText;
        item.setRect(freePlace(*band, item.rect(), state.design.page.printArea().width()));
        // The size before the insertion is the new item's index.
        state.selection = {int(band - bands.begin()), int(band->items.size())};
        putItem(*band, state.selection.item, item);
    });
}

void Draft::addBand(BandKind kind, const QString& dataSet) {
    if (kind == BandKind::Child && !band())
        throw Error("Seleccione primero una banda.");
    apply([&](State& state) {
        std::vector<Band>& bands = state.design.bands;
        Band band{{state.design.uniqueName("Banda"), kNewBandHeight}, kind};
        if (kind == BandKind::Data)
            band.dataSet = dataSet;
        // A child goes straight after the selected band, ahead of the children it already has.
        const int place =
            kind == BandKind::Child ? state.selection.band + 1 : placeOfBand(bands, kind);
        bands.insert(bands.begin() + place, band);
        state.selection = {place};
    });
}

void Draft::placeItem(int band, const QRectF& rect, const QString& topic) {
    apply(
        [&](State& state) {
            Item moved = *item();
            moved.setRect(rect);
            std::vector<Item>& from = state.design.bands[state.selection.band].items;
            from.erase(from.begin() + state.selection.item);
            // Within its own band the item returns to its old index and keeps its order among the
            // others; in another band it goes last.
            if (band != state.selection.band)
                state.selection = {band, int(state.design.bands[band].items.size())};
            putItem(state.design.bands[band], state.selection.item, moved);
        },
        topic);
}

void Draft::moveBand(int step) {
    const int from = selection().band, to = from + step;
    if (from < 0 || to < 0 || to >= std::ssize(design().bands))
        return;
    apply([&](State& state) {
        std::swap(state.design.bands[from], state.design.bands[to]);
        state.selection.band = to;
    });
}

void Draft::removeSelected() {
    if (!band())
        return;
    apply([](State& state) {
        const auto band = state.design.bands.begin() + state.selection.band;
        if (state.selection.item >= 0) {
            band->items.erase(band->items.begin() + std::exchange(state.selection.item, -1));
        } else {
            state.design.bands.erase(band);
            state.selection = {};
        }
    });
}

void changePage(Template& design, const PageSetup& page) {
    // Taken before the page is replaced. From 720 to 540 the factor is 0.75, so an item at 100,
    // 200 wide, goes to 75, 150 wide; tops and heights stay.
    const double factor = page.printArea().width() / design.page.printArea().width();
    for (Band& band : design.bands)
        for (Item& item : band.items) {
            item.left *= factor;
            item.width *= factor;
        }
    design.page = page;
}

}  // namespace pelvar::report
