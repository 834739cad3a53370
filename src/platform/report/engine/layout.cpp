/*
 * Prints the bands of a template over its rows, page by page. The bands are first arranged into
 * page headers, sections, summaries and page footers; printSection then walks a section's rows,
 * opens and closes groups where their keys change, and prints the data band. What stands between
 * page headers and page footers goes through place, which turns the page when a block does not fit
 * and puts waiting headers above it. The shared state is y_, page_ and headers_: where the next
 * block goes, the cells so far, and the headers still in force. A finished page is moved to the
 * sink.
 */
#include "platform/report/engine/layout.h"

#include <span>

#include "platform/report/engine/composer.h"

namespace pelvar::report {
namespace {

// A band followed by its children.
using Family = std::span<const Band>;

// One level of grouping. The key is the condition's value on the row last looked at, against which
// the next row is compared.
struct Group {
    Family header;
    Family footer;  // empty when it has none
    Value key;
};

// A data band with what belongs to it.
struct Section {
    std::vector<Family> columnHeaders;
    std::vector<Group> groups;  // outermost first
    Family data;
};

// The families are views into the template's bands, so that vector must not grow or move while
// this is in use. What the script changes in a band is seen through them.
struct Structure {
    std::vector<Family> pageHeaders;
    std::vector<Section> sections;
    std::vector<Family> summaries;
    std::vector<Family> pageFooters;
};

// Footers pair from the inside out: with group A around group B, the first footer goes to B, the
// second to A, and a third is an error.
void closeInnermostGroup(std::vector<Section>& sections, Family footer) {
    if (!sections.empty())
        for (auto group = sections.back().groups.rbegin(); group != sections.back().groups.rend();
             ++group)
            if (group->footer.empty()) {
                group->footer = footer;
                return;
            }
    throw errorIn(footer.front().name, "El pie de grupo no tiene un encabezado de grupo.");
}

// Headers gather in coming until a data band takes them, so column and group headers must stand
// above their data band, and group footers below it. Page bands and summaries may stand anywhere.
Structure structureOf(const std::vector<Band>& bands) {
    Structure structure;
    Section coming;
    for (auto band = bands.begin(); band != bands.end();) {
        const auto end = std::find_if(
            band + 1, bands.end(), [](const Band& next) { return next.kind != BandKind::Child; });
        const Family family(band, end);
        switch (band->kind) {
        case BandKind::PageHeader: structure.pageHeaders.push_back(family); break;
        case BandKind::ColumnHeader: coming.columnHeaders.push_back(family); break;
        case BandKind::GroupHeader: coming.groups.push_back({family}); break;
        case BandKind::Data:
            coming.data = family;
            structure.sections.push_back(std::exchange(coming, {}));
            break;
        case BandKind::GroupFooter: closeInnermostGroup(structure.sections, family); break;
        case BandKind::Summary: structure.summaries.push_back(family); break;
        case BandKind::PageFooter: structure.pageFooters.push_back(family); break;
        // Reached only when the very first band is a child; further down, the family above has
        // already taken it.
        case BandKind::Child:
            throw errorIn(band->name, "La banda hija no tiene otra banda encima.");
        }
        band = end;
    }
    if (!coming.groups.empty() || !coming.columnHeaders.empty())
        throw errorIn(
            (coming.groups.empty() ? coming.columnHeaders[0] : coming.groups[0].header)[0].name,
            "El encabezado no tiene una banda de datos debajo.");
    return structure;
}

class Layout {
public:
    // Members are set up in their declared order: the structure is checked before a query opens,
    // and composer_ needs area_ and evaluator_. The factor is the ratio of the printable widths:
    // 160 on the paper against 200 designed gives 0.8.
    Layout(Template& design, const Environment& environment, const PageSetup& page, Styles& styles,
           std::vector<OutlineEntry>& outline, const PageSink& sink)
        : structure_(structureOf(design.bands)),
          sink_(sink),
          outline_(outline),
          area_(page.printArea()),
          evaluator_(design, environment),
          composer_(evaluator_, styles, area_.width() / design.page.printArea().width()) {
        for (const Family footer : structure_.pageFooters)
            for (const Band& band : footer)
                footerHeight_ += band.height;
    }

    void run() {
        beginPage();
        for (Section& section : structure_.sections)
            printSection(section);
        for (const Family summary : structure_.summaries)
            print(summary);
        endPage();
    }

private:
    // The header of something that is still going on.
    struct OpenHeader {
        // Composed once, on opening; a reprint puts these same cells again.
        Block block;
        bool reprint;
        bool printed = false;
        bool inOutline = false;
        std::optional<size_t> unplacedEntry;  // of the outline, until its page is known
    };

    // Asked for at every move, since a script may open a query again.
    Rows& rowsOf(const Band& data) {
        // onBehalfOf returns by value, so the lambda hands out a pointer and the reference is
        // taken outside.
        return *onBehalfOf(data.name, [&] { return &evaluator_.rows(data.dataSet); });
    }

    void printSection(Section& section) {
        const Band& data = section.data.front();
        for (const Family header : section.columnHeaders)
            openHeader(header);

        const int count = rowsOf(data).count();
        for (int row = 0; row < count; ++row) {
            rowsOf(data).moveTo(row);
            // The keys are read on the new row, before stepping back to the old one for its
            // footers.
            const size_t changed = outermostChangedGroup(section, row == 0);
            if (row > 0 && changed < section.groups.size()) {
                rowsOf(data).moveTo(row - 1);  // a footer speaks of its group's last row
                closeGroups(section, changed);
                rowsOf(data).moveTo(row);
            }
            openGroups(section, changed, row == 0);
            print(section.data);
            // Comes after the next group's turn to close the old one, so a footer's sum includes
            // its group's last row but not the row that follows.
            evaluator_.addRowToSums(data);
        }
        if (count > 0)
            closeGroups(section, 0);
        place({});  // the headings of a list without rows
        headers_.clear();
    }

    // Gives the level of the outermost group whose key changed, or the number of groups when none
    // did. With country at level 0 and city at 1, a new country gives 0, which reopens city even
    // if its key is the same. The loop does not stop at the first change, since each key must be
    // stored for the next row.
    size_t outermostChangedGroup(Section& section, bool isFirstRow) {
        size_t changed = isFirstRow ? 0 : section.groups.size();
        for (size_t level = 0; level < section.groups.size(); ++level) {
            Group& group = section.groups[level];
            const Band& header = group.header.front();
            const Value key =
                onBehalfOf(header.name, [&] { return evaluator_.evaluate(header.condition); });
            if (std::exchange(group.key, key) != key)
                changed = std::min(changed, level);
        }
        return changed;
    }

    // The page turns once, however many of the groups ask for it, and before their headers join
    // headers_. A section's first row does not turn it.
    void openGroups(const Section& section, size_t outermost, bool isFirstRow) {
        const auto opened = std::span(section.groups).subspan(outermost);
        if (!isFirstRow &&
            std::ranges::any_of(opened, [](const Group& group) { return group.header[0].newPage; }))
            turnPage();
        for (const Group& group : opened) {
            openHeader(group.header);
            addToOutline(group.header.front());
        }
    }

    // Must follow openHeader, as it marks the last of headers_. The level counts the open headers
    // already in the outline, so an inner group under a hidden outer one gets level 0.
    void addToOutline(const Band& header) {
        if (!header.visible)
            return;
        const QString& title = header.outline.isEmpty() ? header.condition : header.outline;
        const int level = int(
            std::ranges::count_if(headers_, [](const OpenHeader& open) { return open.inOutline; }));
        headers_.back().inOutline = true;
        // The index that push_back is about to fill; place sets the entry's page and top once the
        // header is put.
        headers_.back().unplacedEntry = outline_.size();
        outline_.push_back(
            {onBehalfOf(header.name, [&] { return evaluator_.evaluate(title).toString(); }),
             level});
    }

    // Works from the innermost outwards: with three groups and outermost 1, it closes levels 2 and
    // 1. A header leaves headers_ after its footer is printed, so a page turned for that footer
    // can still repeat the header.
    void closeGroups(const Section& section, size_t outermost) {
        for (size_t level = section.groups.size(); level-- > outermost;) {
            print(section.groups[level].footer);
            headers_.pop_back();
        }
    }

    Block compose(Family family) {
        Block block{.bandName = family.empty() ? QString() : family.front().name};
        for (const Band& band : family)
            composer_.append(band, block);
        return block;
    }

    // A header waits for the block under it, so that it never stands alone at the foot of a page.
    void openHeader(Family header) {
        headers_.push_back({compose(header), header.front().reprint});
    }

    void print(Family family) { place(compose(family)); }

    // Turning the page may set more headers waiting, so the room is measured again; a block that
    // fails on a fresh page is an error, where turning on would never end.
    void place(const Block& block) {
        if (!fits(block)) {
            turnPage();
            if (!fits(block))
                throw errorIn(block.bandName, "La banda no cabe en una página.");
        }
        for (OpenHeader& header : headers_)
            if (!std::exchange(header.printed, true)) {
                if (const auto entry = std::exchange(header.unplacedEntry, std::nullopt)) {
                    // Outline pages count from 0. The exchange has cleared the entry, so a reprint
                    // leaves the outline at the header's first place.
                    outline_[*entry].page = pageNumber_ - 1;
                    outline_[*entry].top = float(y_);
                }
                put(header.block);
            }
        put(block);
    }

    bool fits(const Block& block) const {
        double needed = block.height;
        for (const OpenHeader& header : headers_)
            if (!header.printed)
                needed += header.block.height;
        // With y_ at 700 and the limit at 730, a block of 20 fits, but a waiting header of 15
        // brings it to 735 and it does not. A height of 0, as for a group without footer, asks for
        // no new page.
        return needed == 0 || y_ + needed <= area_.bottom() - footerHeight_;
    }

    void put(const Block& block) {
        // The cells are copied, since a header's block may be put again on a later page.
        for (Cell cell : block.cells) {
            cell.left += float(area_.left());
            cell.top += float(y_);
            page_.push_back(std::move(cell));
        }
        y_ += block.height;
    }

    // The number is set before the page headers are composed, so that they show the new page's.
    // Headers to reprint are only marked here; the next place counts their height and puts them.
    void beginPage() {
        page_ = {};
        evaluator_.setPageNumber(++pageNumber_);
        y_ = area_.top();
        for (const Family header : structure_.pageHeaders)
            put(compose(header));
        for (OpenHeader& header : headers_)
            if (header.reprint)
                header.printed = false;
    }

    // The footers start at a fixed height, however full the page is, in the room that fits keeps
    // free.
    void endPage() {
        y_ = area_.bottom() - footerHeight_;
        for (const Family footer : structure_.pageFooters)
            put(compose(footer));
        page_.shrink_to_fit();
        sink_(std::move(page_));
    }

    void turnPage() {
        endPage();
        beginPage();
    }

    Structure structure_;
    const PageSink& sink_;
    std::vector<OutlineEntry>& outline_;
    Page page_;
    int pageNumber_ = 0;
    QRectF area_;
    Evaluator evaluator_;
    Composer composer_;
    std::vector<OpenHeader> headers_;
    double footerHeight_ = 0;
    double y_ = 0;
};

void run(Template& design, const Environment& environment, const PageSetup& page, Styles& styles,
         std::vector<OutlineEntry>& outline, const PageSink& sink) {
    // Both papers are checked before Layout divides one printable width by the other.
    page.requireRoom();
    design.page.requireRoom();
    Layout(design, environment, page, styles, outline, sink).run();
}

}  // namespace

void layOut(Template design, const Environment& environment, const PageSetup& page, Styles& styles,
            const PageSink& sink) {
    std::vector<OutlineEntry> outline;  // pages that are not kept have no use for it
    run(design, environment, page, styles, outline, sink);
}

Document layOut(Template design, const Environment& environment, const PageSetup& page) {
    Document document{page};
    // Pages are appended in order, so an outline entry's page is its index in document.pages.
    run(design, environment, page, document.styles, document.outline,
        [&](Page&& laidOut) { document.pages.push_back(std::move(laidOut)); });
    return document;
}

}  // namespace pelvar::report
