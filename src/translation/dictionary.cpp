/*
 * Reads three sets of translations from one JSON object and looks texts up in them. add and find
 * put a text through the same trimming and upper-casing, so a change to one must be made to the
 * other or entries stop being found. A section that is absent gives an empty dictionary, not a
 * failure.
 */
#include "translation/dictionary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/core/text.h"

namespace pelvar {
namespace {

QString trim(QStringView text) {
    // Cuts every character up to U+0020, so tabs and line breaks go too, but a no-break space
    // stays.
    while (!text.isEmpty() && text.front() <= u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() <= u' ')
        text.chop(1);
    return text.toString();
}

Dictionary CargarDiccionario(const QJsonValue& section) {
    Dictionary dictionary;
    for (const QJsonArray entries = section["traducciones"].toArray();
         const QJsonValue& entry : entries)
        if (entry["traducido"].isString())
            dictionary.add(entry["original"].toString(), entry["traducido"].toString());
    return dictionary;
}

}  // namespace

void Dictionary::add(const QString& original, const QString& translation) {
    // Blank originals are dropped, so an empty text never finds a translation. Of "Nombre " and
    // "NOMBRE", both stored as NOMBRE, the later one wins.
    if (const QString key = asciiUpper(trim(original)); !key.isEmpty())
        entries_[key] = trim(translation);
}

std::optional<QString> Dictionary::find(const QString& text) const {
    const auto found = entries_.find(asciiUpper(trim(text)));
    return found == entries_.end() ? std::nullopt : std::optional(*found);
}

std::optional<Dictionaries> Dictionaries::parse(const QString& TraduccionesJson) {
    const QByteArray json = TraduccionesJson.toUtf8();
    QJsonParseError problem;
    QJsonDocument document = QJsonDocument::fromJson(json, &problem);
    // The offset counts UTF-8 bytes, so the cut is made in the byte array and not in the QString.
    // What comes before it is a whole document and parses the second time.
    if (problem.error == QJsonParseError::GarbageAtEnd)
        document = QJsonDocument::fromJson(json.left(problem.offset));
    if (!document.isObject())
        return {};
    return Dictionaries{CargarDiccionario(document["texto"]),
                        CargarDiccionario(document["etiqueta"]),
                        CargarDiccionario(document["campo"])};
}

}  // namespace pelvar
