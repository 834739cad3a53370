// What a report looks like and where its values come from, as plain data. Positions and sizes are
// in report units, 96 to the inch.
#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <vector>

#include "platform/core/value.h"

namespace pelvar::report {

inline constexpr double kUnitsPerMillimetre = 3.77953;

// In millimetres, as the page is held; by default upright Letter.
struct PageSetup {
    double width = 215.9;
    double height = 279.4;
    double leftMargin = 10;
    double topMargin = 10;
    double rightMargin = 10;
    double bottomMargin = 10;

    bool isLandscape() const { return width > height; }
    QSizeF uprightPaper() const { return {std::min(width, height), std::max(width, height)}; }
    // Throws when the margins leave nothing to print on.
    void requireRoom() const;
    // Both in report units.
    QSizeF paper() const { return QSizeF(width, height) * kUnitsPerMillimetre; }
    QRectF printArea() const;

    bool operator==(const PageSetup&) const = default;
};

enum class HAlign : quint8 { Left, Center, Right, Justify };
enum class VAlign : quint8 { Top, Center, Bottom };

struct Style {
    QString fontName = "Arial";
    double fontSize = 8;  // points
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    QColor fill = Qt::transparent;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Center;
    bool wordWrap = true;  // without it, a text that is too long is narrowed to fit
    bool frameLeft = false;
    bool frameTop = false;
    bool frameRight = false;
    bool frameBottom = false;
    // kMoneyFormat, or a number or date pattern such as "#,##0.00" or "dd/MM/yyyy".
    QString format;

    void setFrame(bool on) { frameLeft = frameTop = frameRight = frameBottom = on; }
    bool operator==(const Style&) const = default;
};

inline constexpr char kMoneyFormat[] = "%2.2m";

// Just before an object is printed, the script's function <name>OnBeforePrint runs, if it has one.
struct Object {
    QString name;
    double height = 16;
    bool visible = true;

    bool operator==(const Object&) const = default;
};

enum class ItemKind : quint8 { Text, Picture };
enum class Stretch : quint8 { None, ToText, ToBand };

// Shows its data field when it names one; otherwise its picture, or its text with every
// [expression] worked out.
struct Item : Object, Style {
    ItemKind kind = ItemKind::Text;
    double left = 0;
    double top = 0;
    double width = 96;
    Stretch stretch = Stretch::None;
    QString text;
    QString dataSet;
    QString dataField;
    QByteArray picture;

    QRectF rect() const { return {left, top, width, height}; }
    void setRect(const QRectF& rect) { rect.getRect(&left, &top, &width, &height); }
    bool operator==(const Item&) const = default;
};

Item textItem(const QString& text, const QRectF& rect, const Style& style = {},
              const QString& name = {});
Item fieldItem(const QString& dataSet, const QString& field, const QRectF& rect,
               const Style& style = {}, const QString& name = {});

// A data band is printed once per row. The column and group headers above it and the group footers
// below it are its own, nested from the outside in. A child follows the band above it.
enum class BandKind : quint8 {
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Data,
    GroupFooter,
    Summary,
    PageFooter,
    Child,
};

struct Band : Object {
    BandKind kind = BandKind::Data;
    bool stretches = false;  // grows with its items
    bool newPage = false;    // a group header: each group begins a page
    bool reprint = false;    // a column or group header: again on every page
    QString dataSet;         // a data band
    QString condition;       // a group header: the group ends when this expression changes
    QString outline;         // a group header: its title in the outline; by default the condition
    std::vector<Item> items;

    bool operator==(const Band&) const = default;
};

// Its value is given by the report's owner.
struct Variable {
    QString name;
    QString category;

    bool operator==(const Variable&) const = default;
};

struct QueryParameter {
    QString name;
    Type type = Type::Text;
    QString expression;

    bool operator==(const QueryParameter&) const = default;
};

// A data set of the template's own, fetched when the report runs.
struct QueryDefinition {
    QString name;
    QString sql;
    std::vector<QueryParameter> parameters;

    // One parameter per distinct :name of the statement; those already there keep their settings.
    void matchParametersToSql();
    bool operator==(const QueryDefinition&) const = default;
};

struct Template {
    PageSetup page;
    std::vector<Band> bands;  // from top to bottom
    std::vector<Variable> variables;
    std::vector<QueryDefinition> queries;
    QString script;  // JavaScript

    // Items without a name are given one. The result holds until the next band is added.
    Band& addBand(BandKind kind, const QString& name, double height, std::vector<Item> items = {});
    // Throws when there is none.
    Band& band(const QString& name);
    // Of bands, items, variables and queries, which share one name space.
    QStringList names() const;
    // The stem followed by the first number that makes a new name.
    QString uniqueName(const QString& stem) const;

    bool operator==(const Template&) const = default;
};

}  // namespace pelvar::report
