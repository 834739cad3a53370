// The widgets that store a code for what the user picks. A pick is written at once.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "platform/widgets/bound_widget.h"

namespace pelvar {

struct Choice {
    QString text;
    QString code;
};

using Choices = std::vector<Choice>;

// A stored code that is not among the choices shows as no selection.
class DbComboBox : public Bound<QComboBox> {
public:
    DbComboBox(const QString& name, DataSource* source, const QString& fieldName,
               const Choices& choices = {});

    void setChoices(const Choices& choices);

private:
    void showField(const Field* field) override;
    void writeField(Field& field) override { field.setText(currentData().toString()); }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }  // scrolling must not edit
};

class DbRadioGroup : public Bound<QGroupBox> {
public:
    DbRadioGroup(const QString& name, DataSource* source, const QString& fieldName,
                 const QString& caption, const Choices& choices, int columns = 1);

    void setEditable(bool editable) override { setEnabled(editable); }

private:
    void showField(const Field* field) override;
    void writeField(Field& field) override { field.setText(codes_.value(buttons_.checkedId())); }

    QButtonGroup buttons_;
    QStringList codes_;
};

class DbCheckBox : public Bound<QCheckBox> {
public:
    DbCheckBox(const QString& name, DataSource* source, const QString& fieldName,
               const QString& caption, QString checked = "S", QString unchecked = "N");

    void setEditable(bool editable) override { setEnabled(editable); }

private:
    void showField(const Field* field) override;
    void writeField(Field& field) override { field.setText(isChecked() ? checked_ : unchecked_); }

    QString checked_;
    QString unchecked_;
};

}  // namespace pelvar
