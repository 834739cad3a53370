#include "controls/links/label_links.h"

#include <QFileInfo>
#include <QMouseEvent>

#include "controls/links/launcher.h"
#include "platform/system/library.h"
#include "platform/widgets/bound_widget.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

QString conditionOn(const Field& field) {
    if (field.isNull())
        return {};
    if (isText(field.type()))
        return "AND UPPER(" + field.name() + ") = UPPER(" + links::literalOf(field) + ')';
    return "AND " + field.name() + " = " + links::literalOf(field);
}

void callLibrary(const QString& path, const QString& text, int handle) {
    const QFileInfo file(path);
    const QByteArray name = 'F' + file.completeBaseName().toUtf8();
    if (auto* entry = Library(file.fileName()).entry<void(const char16_t*, int)>(name))
        entry(wide(text), handle);
}

}  // namespace

void TVxInfoAyuda::AsignarEventosMouseDown(const QList<QLabel*>& labels, const QStringList& paths) {
    LimpiarVinculos();
    for (qsizetype i = 0; i < labels.size() && labels.size() == paths.size(); ++i)
        GenerarInfoLabels(labels[i], {paths[i], {}}, 0);
}

void TVxInfoAyuda::AsignarEventosMouseDownDLL(const QList<QLabel*>& labels, int pHandleTareas,
                                              const QList<LibraryTarget>& targets) {
    for (qsizetype i = 0; i < labels.size() && labels.size() == targets.size(); ++i)
        GenerarInfoLabels(labels[i], targets[i], pHandleTareas);
}

void TVxInfoAyuda::CrearLlavesInformacion(const QString& pStringCampos,
                                          const QString& pStringLlaves, const QLabel* PLblInfo) {
    const QStringList columns = pStringCampos.split(';', Qt::SkipEmptyParts);
    const QStringList fields = pStringLlaves.split(';', Qt::SkipEmptyParts);
    std::vector<Key> keys;
    for (qsizetype i = 0; i < std::min(columns.size(), fields.size()); ++i)
        keys.push_back({columns[i].trimmed(), fields[i].trimmed()});
    if (!keys.empty())
        ListaObjetosLLaves[PLblInfo] = keys;
}

void TVxInfoAyuda::LimpiarVinculos() {
    for (const auto& link : std::exchange(FListaObjetosControls, {})) {
        if (link->ObjetoLabel) {
            link->ObjetoLabel->unsetCursor();
            link->ObjetoLabel->setForegroundRole(QPalette::WindowText);
        }
    }
}

void TVxInfoAyuda::GenerarInfoLabels(QLabel* label, const LibraryTarget& target, int handle) {
    if (!label || target.path.trimmed().isEmpty())
        return;
    TInfoAyudaControls& link =
        *FListaObjetosControls.emplace_back(std::make_unique<TInfoAyudaControls>());
    link.ObjetoLabel = label;
    link.Path = target.path;
    link.Parametros = target.parameters;
    link.HandleTareas = handle;

    label->setCursor(Qt::PointingHandCursor);
    filterEvents(label, &link, [this, label, &link](QObject*, QEvent* event) {
        if (event->type() == QEvent::Enter)
            label->setForegroundRole(QPalette::Link);
        else if (event->type() == QEvent::Leave)
            label->setForegroundRole(QPalette::WindowText);
        if (event->type() != QEvent::MouseButtonPress ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        EjecutarVinculo(link);
        return true;
    });
}

QString TVxInfoAyuda::ArmarCondicion(const std::vector<Key>& keys, const DataSet& rows) {
    QString condition;
    for (const Key& key : keys) {
        const Field& field = rows[key.field];
        const bool text = isText(field.type());
        if (field.isNull() && field.type() == Type::Int16)
            condition.clear();
        else if (field.isNull())
            condition += " AND " + key.column + " = " + (text ? "'0'" : "0");
        else if (text)
            condition +=
                " AND  UPPER(" + key.column + ") = UPPER (" + links::literalOf(field) + ')';
        else
            condition += " AND " + key.column + " =  " + links::literalOf(field);
    }
    return condition;
}

void TVxInfoAyuda::EjecutarVinculo(const TInfoAyudaControls& link) const {
    const auto* bound = dynamic_cast<const FieldLink*>(link.ObjetoLabel->buddy());
    const Field* field = bound ? bound->field() : nullptr;
    if (!field)
        return;
    const auto keys = ListaObjetosLLaves.find(link.ObjetoLabel);
    const QString condition = keys == ListaObjetosLLaves.end()
                                  ? conditionOn(*field)
                                  : ArmarCondicion(*keys, field->dataSet());
    if (!links::isWebAddress(link.Path)) {
        if (!link.Parametros.isEmpty())
            return callLibrary(link.Path, link.Parametros + " \"" + condition + '"',
                               link.HandleTareas);
        links::updateProgram(link.Path);
    }
    links::open(link.Path, condition, field->dataSet(), session_.gSmEmpresaActual);
}

}  // namespace pelvar
