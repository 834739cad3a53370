#include "controls/links/title_links.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "controls/links/launcher.h"
#include "platform/widgets/slots.h"

namespace pelvar {
namespace {

QString conditionOn(const Field& field) {
    if (field.asString().isEmpty())
        return {};
    if (isText(field.type()))
        return "AND UPPER(" + field.name() + ") = UPPER (" + links::literalOf(field) + ')';
    return "AND " + field.name() + '=' + links::literalOf(field);
}

void linkTitle(DbGrid& grid, const Session& session, const QString& field, const QString& path) {
    QHeaderView* titles = grid.horizontalHeader();
    titles->viewport()->setMouseTracking(true);
    filterEvents(titles->viewport(), &grid, [=, &grid, &session](QObject*, QEvent* event) {
        const auto* mouse = dynamic_cast<QMouseEvent*>(event);
        const int column = mouse || event->type() == QEvent::Leave ? grid.indexOfColumn(field) : -1;
        if (column < 0)
            return false;
        const bool over = mouse && titles->logicalIndexAt(mouse->pos()) == column;
        if (over != grid.columns()[column].titleIsLink) {
            grid.changeColumn(column, [over](GridColumn& linked) { linked.titleIsLink = over; });
            titles->viewport()->update();
        }
        if (over && event->type() == QEvent::MouseButtonPress &&
            mouse->buttons() == Qt::RightButton && mouse->modifiers() == Qt::NoModifier &&
            grid.dataSet()) {
            const DataSet& rows = *grid.dataSet();
            links::open(path, conditionOn(rows[field]), rows, session.gSmEmpresaActual);
        }
        return false;
    });
}

}  // namespace

void CrearVinculos(DbGrid& grid, const Session& session, const QStringList& fields,
                   const QStringList& paths) {
    for (qsizetype i = 0; i < fields.size() && fields.size() == paths.size(); ++i)
        linkTitle(grid, session, fields[i], paths[i]);
}

}  // namespace pelvar
