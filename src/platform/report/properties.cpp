#include "platform/report/properties.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace pelvar::report {
namespace {

constexpr double kLongest = 5000;

[[noreturn]] void refuse(const QString& property, const QVariant& value) {
    throw Error(QString("'%1' no es un valor válido para %2.").arg(value.toString(), property));
}

template <class Owner>
struct Describe {
    template <class Held, class Base>
    static Property<Owner> plain(const char* name, const char* label, Held Base::*member) {
        return {{name, label},
                [=](const Owner& owner) { return QVariant(owner.*member); },
                [=](Owner& owner, const QVariant& value) {
                    if constexpr (std::is_same_v<Held, QColor>)
                        if (!value.value<QColor>().isValid())
                            refuse(name, value);
                    owner.*member = value.value<Held>();
                }};
    }

    static Property<Owner> memo(const char* name, const char* label, QString Owner::*member) {
        Property<Owner> property = plain(name, label, member);
        property.multiline = true;
        return property;
    }

    template <class Held, class Base>
    static Property<Owner> number(const char* name, const char* label, Held Base::*member,
                                  double minimum = 0, double maximum = kLongest) {
        using Number = std::conditional_t<std::is_enum_v<Held>, int, double>;
        return {{name, label, minimum, maximum},
                [=](const Owner& owner) { return QVariant(Number(owner.*member)); },
                [=](Owner& owner, const QVariant& value) {
                    bool isNumber = false;
                    const double given = value.toDouble(&isNumber);
                    if (!isNumber || !(given >= minimum && given <= maximum))
                        refuse(name, value);
                    owner.*member = Held(Number(given));
                }};
    }

    template <class Held, class Base>
    static Property<Owner> choice(const char* name, const char* label, Held Base::*member,
                                  const QStringList& choices) {
        Property<Owner> property = number(name, label, member, 0, double(choices.size() - 1));
        property.choices = choices;
        return property;
    }
};

Properties<PageSetup> describe(PageSetup*) {
    using D = Describe<PageSetup>;
    return {
        D::number("PaperWidth", "Ancho", &PageSetup::width, 50, 1200),
        D::number("PaperHeight", "Alto", &PageSetup::height, 50, 1200),
        D::number("LeftMargin", "Margen izquierdo", &PageSetup::leftMargin, 0, 100),
        D::number("RightMargin", "Margen derecho", &PageSetup::rightMargin, 0, 100),
        D::number("TopMargin", "Margen superior", &PageSetup::topMargin, 0, 100),
        D::number("BottomMargin", "Margen inferior", &PageSetup::bottomMargin, 0, 100),
    };
}

Properties<Band> describe(Band*) {
    using D = Describe<Band>;
    return {
        D::plain("Name", "Nombre", &Band::name),
        D::choice("Kind", "Tipo", &Band::kind, bandKindNames()),
        D::number("Height", "Alto", &Band::height),
        D::plain("DataSet", "Datos", &Band::dataSet),
        D::plain("Condition", "Agrupar por", &Band::condition),
        D::plain("OutlineText", "Título en el esquema", &Band::outline),
        D::plain("StartNewPage", "Página nueva por grupo", &Band::newPage),
        D::plain("ReprintOnNewPage", "Repetir en cada página", &Band::reprint),
        D::plain("Stretched", "Crecer con el contenido", &Band::stretches),
        D::plain("Visible", "Visible", &Band::visible),
    };
}

Properties<Item> describe(Item*) {
    using D = Describe<Item>;
    return {
        D::plain("Name", "Nombre", &Item::name),
        D::choice("Kind", "Tipo", &Item::kind, {"Texto", "Imagen"}),
        D::memo("Text", "Texto", &Item::text),
        D::plain("Picture", "Imagen", &Item::picture),
        D::plain("DataSet", "Datos", &Item::dataSet),
        D::plain("DataField", "Campo", &Item::dataField),
        D::plain("Format", "Formato", &Item::format),
        D::plain("FontName", "Fuente", &Item::fontName),
        D::number("FontSize", "Tamaño", &Item::fontSize, 3, 144),
        D::plain("Bold", "Negrita", &Item::bold),
        D::plain("Italic", "Cursiva", &Item::italic),
        D::choice("HAlign", "Alineación", &Item::hAlign,
                  {"Izquierda", "Centro", "Derecha", "Justificada"}),
        D::choice("VAlign", "Vertical", &Item::vAlign, {"Arriba", "Centro", "Abajo"}),
        D::plain("FrameLeft", "Borde izquierdo", &Item::frameLeft),
        D::plain("FrameRight", "Borde derecho", &Item::frameRight),
        D::plain("FrameTop", "Borde superior", &Item::frameTop),
        D::plain("FrameBottom", "Borde inferior", &Item::frameBottom),
        D::plain("Color", "Color", &Item::color),
        D::plain("Fill", "Fondo", &Item::fill),
        D::choice("Stretch", "Crecer", &Item::stretch, {"No", "Con su texto", "Con la banda"}),
        D::plain("WordWrap", "Partir en líneas", &Item::wordWrap),
        D::plain("Visible", "Visible", &Item::visible),
        D::number("Left", "Izquierda", &Item::left),
        D::number("Top", "Arriba", &Item::top),
        D::number("Width", "Ancho", &Item::width),
        D::number("Height", "Alto", &Item::height),
    };
}

Properties<Variable> describe(Variable*) {
    using D = Describe<Variable>;
    return {D::plain("Name", "Nombre", &Variable::name),
            D::plain("Category", "Categoría", &Variable::category)};
}

Properties<QueryDefinition> describe(QueryDefinition*) {
    using D = Describe<QueryDefinition>;
    return {D::plain("Name", "Nombre", &QueryDefinition::name),
            D::memo("SQL", "SQL", &QueryDefinition::sql)};
}

Properties<QueryParameter> describe(QueryParameter*) {
    using D = Describe<QueryParameter>;
    return {D::plain("Name", "Parámetro", &QueryParameter::name),
            D::choice("DataType", "Tipo", &QueryParameter::type,
                      {"Texto", "Texto largo", "Entero corto", "Entero", "Decimal", "Fecha"}),
            D::plain("Expression", "Expresión", &QueryParameter::expression)};
}

}  // namespace

QStringList bandKindNames() {
    return {"Encabezado de página", "Encabezado de columnas",
            "Encabezado de grupo",  "Datos",
            "Pie de grupo",         "Resumen",
            "Pie de página",        "Banda hija"};
}

template <class Owner>
const Properties<Owner>& propertiesOf() {
    static const Properties<Owner> table = describe(static_cast<Owner*>(nullptr));
    return table;
}

template <class Owner>
const Property<Owner>& propertyNamed(const QString& name) {
    for (const Property<Owner>& property : propertiesOf<Owner>())
        if (sameName(property.name, name))
            return property;
    throw Error(QString("No existe la propiedad %1.").arg(name));
}

#define PELVAR_DESCRIBED(Owner)                       \
    template const Properties<Owner>& propertiesOf(); \
    template const Property<Owner>& propertyNamed(const QString&)

PELVAR_DESCRIBED(PageSetup);
PELVAR_DESCRIBED(Band);
PELVAR_DESCRIBED(Item);
PELVAR_DESCRIBED(Variable);
PELVAR_DESCRIBED(QueryDefinition);
PELVAR_DESCRIBED(QueryParameter);

}  // namespace pelvar::report
