/*
 * Writes the field descriptions and then the rows through one XML writer, whose output gathers in
 * a string that is moved to the file after each row. The text being built therefore stays about
 * one row long, however many rows there are. Values that XML cannot carry do not stop the walk:
 * they are collected, and the export is refused at the end, before the commit, so that the user
 * sees them together.
 */
#include "export/xml_export.h"

#include <QXmlStreamWriter>
#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/system/files.h"

namespace pelvar {
namespace {

const char* packetTypeOf(Type type) {
    // Memo and Blob leave the switch and share the type below it; describe() tells them apart by
    // SUBTYPE.
    switch (type) {
    case Type::Text: return "string";
    case Type::Int16: return "i2";
    case Type::Int32: return "i4";
    case Type::Float: return "r8";
    case Type::DateTime: return "dateTime";
    case Type::Memo:
    case Type::Blob: break;
    }
    return "bin.hex";
}

void describe(QXmlStreamWriter& xml, const Field& field) {
    xml.writeEmptyElement("FIELD");
    xml.writeAttribute("attrname", field.name());
    xml.writeAttribute("fieldtype", packetTypeOf(field.type()));
    if (field.isRequired())
        xml.writeAttribute("required", "true");
    if (field.type() == Type::Memo || field.type() == Type::Blob)
        xml.writeAttribute("SUBTYPE", field.type() == Type::Memo ? "Text" : "Binary");
    if (field.type() == Type::Text && field.size() > 0)
        xml.writeAttribute("WIDTH", QString::number(field.size()));
}

// "20240229", or "20240229T13:05:00000" with the milliseconds run on.
QString packetDate(DateTime value) {
    const QString day = value.date().toString(Qt::ISODate).remove('-');
    // The ISO time 13:05:00 followed by 000 gives 13:05:00000. A value without a time is written
    // as the day alone.
    return value.hasTime() ? day + 'T' + value.time().toString(Qt::ISODate) + "000" : day;
}

// XML 1.0 carries no control character but tab and line ends, and no noncharacter U+FFFE or
// U+FFFF; a writer would leave them out without a word.
bool isCarried(char16_t character) {
    return character >= 0x20 ? character != 0xFFFE && character != 0xFFFF
                             : character == '\t' || character == '\n' || character == '\r';
}

// The characters of the text that XML cannot carry, as "U+0001, U+001B".
QString uncarried(QStringView text) {
    // Each code is listed once, in the order of first appearance. The padding to four hexadecimal
    // digits turns 0x1B into U+001B.
    QStringList found;
    for (const QChar character : text)
        if (!isCarried(character.unicode()))
            if (const QString code =
                    QString("U+%1").arg(uint(character.unicode()), 4, 16, QChar('0')).toUpper();
                !found.contains(code))
                found << code;
    return found.join(", ");
}

// Where the values with such characters are, a line for each. Every text of an export passes
// here, so one that has none costs no more than a look at each character.
class Uncarried {
public:
    void check(int row, const Field& field, QStringView text) {
        if (std::all_of(text.begin(), text.end(),
                        [](QChar character) { return isCarried(character.unicode()); }))
            return;
        // Every refused value is counted, but only the first ten get a line: with 12 of them the
        // message ends by naming 2 more. The label and the codes go in through a single arg()
        // call, so a "%3" inside a label is not taken for a placeholder.
        if (++count_ <= kListed)
            lines_ << QString("Fila %1, %2: %3").arg(row).arg(field.label(), uncarried(text));
    }

    void refuseAny() const {
        if (count_ == 0)
            return;
        QString more;
        if (count_ > kListed)
            more = QString("\r… y %1 valores más.").arg(count_ - kListed);
        throw Error(
            "No se exportó a XML, porque estos valores tienen caracteres de control que XML no "
            "admite:\r" +
            lines_.join('\r') + more + "\rCorríjalos y exporte de nuevo.");
    }

private:
    static constexpr int kListed = 10;
    QStringList lines_;
    int count_ = 0;
};

QString packetText(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Real: return formats::plainNumber(value.toDouble());
    case Value::Kind::DateTime: return packetDate(value.toDateTime());
    case Value::Kind::Bytes: return value.toBytes().toBase64();
    default: return value.toString();
    }
}

}  // namespace

void exportXml(const DataSet& rows, const QString& path, TFrmEspera& wait) {
    FileWriter file(path);
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    QString pending;
    QXmlStreamWriter xml(&pending);
    xml.setAutoFormatting(true);
    // The writer keeps appending to the same string, so without the reset each flush would write
    // the earlier rows again.
    const auto flush = [&] {
        file.write(pending.toUtf8());
        pending.resize(0);
    };

    xml.writeStartElement("DATAPACKET");
    xml.writeAttribute("Version", "2.0");
    xml.writeStartElement("METADATA");
    xml.writeStartElement("FIELDS");
    Fields fields;
    // One pass describes the stored fields and collects them, so the rows below use the same
    // fields in the same order.
    for (const auto& field : rows.fields())
        if (field->isData())
            describe(xml, *fields.emplace_back(field.get()));
    xml.writeEndElement();
    xml.writeEmptyElement("PARAMS");
    xml.writeEndElement();

    xml.writeStartElement("ROWDATA");
    Uncarried uncarried;
    int row = 0;
    walkRows(rows, wait, [&] {
        ++row;
        // The writer leaves an empty element open for attributes until its next element, so the
        // end of this tag reaches the file with a later flush.
        xml.writeEmptyElement("ROW");
        for (const Field* field : fields)
            if (const Value value = field->value(); !value.isNull()) {
                const QString text = packetText(value);
                // Only texts are checked; numbers, dates and Base64 consist of plain characters.
                if (value.kind() == Value::Kind::Text)
                    uncarried.check(row, *field, text);
                xml.writeAttribute(field->name(), text);
            }
        flush();
    });
    uncarried.refuseAny();
    // Ends the last ROW and closes ROWDATA and DATAPACKET, which are still open. The flush after
    // it is needed to bring those endings to the file.
    xml.writeEndDocument();
    flush();
    file.commit();
}

}  // namespace pelvar
