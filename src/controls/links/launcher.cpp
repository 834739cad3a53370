#include "controls/links/launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "controls/links/scramble.h"
#include "platform/core/error.h"
#include "platform/core/formats.h"
#include "platform/sql/tokenizer.h"
#include "platform/system/desktop.h"
#include "platform/system/library.h"

namespace pelvar::links {
namespace {

constexpr qsizetype kCompanyParameter = 2;
constexpr qsizetype kConditionParameter = 6;

// The third parameter opens with the company of the page's author; wherever that code appears in
// the parameter, it becomes the company of the row.
QString withCompanyAndCondition(const QString& block, int company, const QString& condition) {
    static const QRegularExpression leadingFigures(R"(\A[0-9]+)");
    QStringList parameters = block.trimmed().split('&');
    if (parameters.size() > kCompanyParameter) {
        QString& parameter = parameters[kCompanyParameter];
        if (const QString written = leadingFigures.match(parameter).captured(); !written.isEmpty())
            parameter.replace(written, QString::number(company));
    }
    const QChar separator = parameters.size() > kConditionParameter ? ' ' : '&';
    return parameters.join('&') + separator + '"' + condition + '"';
}

QString addressFor(const QString& path, int company, const QString& condition) {
    const qsizetype mark = path.indexOf("K=", 0, Qt::CaseInsensitive);
    if (mark < 0)
        return path;
    const QString block = DesenmascararParametros(path.mid(mark + 2));
    return path.left(mark + 2) +
           EnmascararParametros(withCompanyAndCondition(block, company, condition));
}

void leaveHandOff() {
    const Library library("ZumParams.dll");
    if (!library.isLoaded())
        throw Error(
            "No ha sido posible encontrar la librería de parámetros Pelvar Lumisca: ZumParams.dll\r"
            "Verifique con el administrador del sistema por favor.");
    if (auto* SetParams = library.entry<void(const char16_t*)>("SetParams"))
        SetParams(u"Pelvar by Lumisca V14.0");
}

}  // namespace

QString literalOf(const Field& field) {
    return isNumber(field.type()) ? formats::plainNumber(field.asFloat())
                                  : sql::quote(field.asString().trimmed());
}

bool isWebAddress(const QString& path) {
    return path.contains("http://", Qt::CaseInsensitive) ||
           path.contains("https://", Qt::CaseInsensitive);
}

void updateProgram(const QString& path) {
    using Update = void(const char16_t*, const char16_t*, const char16_t*);
    const QStringList words = QProcess::splitCommand(path);
    auto* actprogserv = Library("diroderari.dll").entry<Update>("actprogserv");
    if (words.isEmpty() || !actprogserv)
        return;
    const QString first = words.value(1, QFileInfo(words[0]).fileName());
    try {
        actprogserv(wide(first), wide(words.value(2, first)), wide(words[0]));
    } catch (const std::exception&) {
        // The version already installed serves.
    }
}

void open(const QString& path, const QString& condition, const DataSet& rows, int company) {
    if (isWebAddress(path)) {
        if (const Field* rowCompany = rows.findField("COD_EMPR");
            rowCompany && !rowCompany->isNull())
            company = rowCompany->asInt();
        const QString address = addressFor(path.trimmed(), company, condition);
        leaveHandOff();
        if (!desktop::start(desktop::Program::Browser, {address}))
            throw Error("No fue posible abrir el navegador para " + path.trimmed() + '.');
    } else if (const QStringList words = QProcess::splitCommand(path); !words.isEmpty()) {
        if (!desktop::start(words.first(), words.mid(1) << condition))
            throw Error("No fue posible iniciar el programa " + words.first() + '.');
    }
}

}  // namespace pelvar::links
