// The grid of a data source. Its current row is the data set's, and a cell is edited by a bound
// widget laid over it, so a value is written and refused just as on a form.
#pragma once

#include <QTableView>

#include "platform/widgets/grid_model.h"

namespace pelvar {

// Writes a cell's text on one line in `room`, elided at the right when it does not fit, as
// QPainter::drawText with Qt::TextSingleLine places it after QFontMetrics::elidedText. A text that
// fits is shaped once, for its width and its drawing both.
void writeCellText(QPainter& painter, const QRect& room, Qt::Alignment alignment,
                   const QString& text);

class DbGrid : public QTableView {
public:
    DbGrid(const QString& name, DataSource* source);

    // Without columns of its own it shows every visible field.
    void setColumns(std::vector<GridColumn> columns);
    void addColumn(GridColumn column);
    const std::vector<GridColumn>& columns() const { return model_->columns(); }
    int indexOfColumn(const QString& fieldName) const;  // or -1
    void changeColumn(int index, const std::function<void(GridColumn&)>& change);
    QString columnTitle(int index) const { return model_->title(index); }

    DataSet* dataSet() const { return model_->dataSet(); }
    Field* selectedField() const { return model_->field(column_); }
    // Both first write the cell being edited, and throw when it is refused.
    void selectColumnAt(int index);
    void selectNextColumn();  // from the last, the first

    bool readOnly = false;
    bool allowAppend = true;  // by moving down from the last row
    bool confirmDelete = true;

    // The user has changed the text of a cell, which is not written yet.
    Event<Field&> onUserEdit;
    // A cell's editor has written its value.
    Event<Field&> onCellEdited;

protected:
    struct CellColors {
        QColor background;
        QColor text;
    };
    virtual CellColors cellColors(int row, const GridColumn& column, bool currentRow) const;

    // F2 opens the cell's editor, even where the window gives the key to another use.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}  // dragging must not move the data set
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    void showEvent(QShowEvent* event) override;

private:
    class Painter;

    void hear(DataEvent event, Field* field);
    void followFields();
    void fitColumn(int index);
    // When only the data set's cursor has moved, only the two rows it touches are repainted.
    void followDataSet(bool onlyTheCursorMoved = false);
    void updateRow(int row);
    void placeEditor();
    void goToCell(int row, int column);

    // In db_grid_input.cpp.
    bool handleKey(const QKeyEvent& key);
    int visibleColumnFrom(int index, int step) const;  // or -1
    void moveColumn(int step, bool wrapToNextRow);
    void moveRows(int rows);
    bool canEditRows() const;
    bool canEditCell() const;
    void openEditor();
    bool filterEditorEvent(QEvent* event);
    void commitEditor();
    void closeEditor();
    using QTableView::closeEditor;

    QPointer<DataSource> source_;
    GridModel* model_;
    bool ownColumns_ = false;
    // The width last set here and the characters and title it was measured for; any other width
    // is the user's. A data set reopened with the same fields keeps its widths unmeasured.
    struct Fit {
        int width = 0;
        int characters = -1;
        QString title;
    };
    std::vector<Fit> fits_;
    int column_ = 0;
    bool following_ = false;
    bool geometriesPending_ = false;
    QWidget* editor_ = nullptr;
    QColor gridColor_;  // as the style gives it at each paint
};

}  // namespace pelvar
