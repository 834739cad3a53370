// The edit, the memo and the label that show a field as text.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/widgets/bound_widget.h"

namespace pelvar {

// Shows the field formatted, and in its plain form while it is being typed in.
class DbEdit : public Bound<QLineEdit> {
public:
    DbEdit(const QString& name, DataSource* source, const QString& fieldName);

    // Asks for room for that many figures.
    void setWidthInCharacters(int characters);
    QSize sizeHint() const override;

private:
    void showField(const Field* field) override;
    void writeField(Field& field) override;

    int characters_ = 0;
};

class DbMemo : public Bound<QPlainTextEdit> {
public:
    DbMemo(const QString& name, DataSource* source, const QString& fieldName);

private:
    void showField(const Field* field) override;
    void writeField(Field& field) override { field.setText(toPlainText()); }

    bool showing_ = false;
};

class DbText : public Bound<QLabel> {
public:
    DbText(const QString& name, DataSource* source, const QString& fieldName);

private:
    void showField(const Field* field) override;
    void writeField(Field&) override {}
};

}  // namespace pelvar
