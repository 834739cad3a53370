// The row of buttons that browses and edits a data source.
#pragma once

#include <QToolButton>
#include <array>

#include "platform/dataset/data_source.h"

namespace pelvar {

class TVxNavegador : public QWidget {
public:
    // Each button's object name is the navigator's followed by the one given here.
    enum Button {
        First,
        Prior,
        Next,
        Last,
        Insert,
        Delete,
        Edit,
        Post,
        Cancel,
        Refresh,
        ApplyUpdates,
        CancelUpdates,
    };

    // Shows the buttons from First up to `lastShown`.
    TVxNavegador(const QString& name, DataSource* source, Button lastShown = Cancel);

    DataSource* dataSource() const { return source_; }
    QToolButton* button(Button which) const { return buttons_[which]; }
    void hideButtons(std::initializer_list<Button> which);
    // Offers the button disabled, whatever the rows allow, while the user may not do what it does.
    void refuse(Button which, bool refused);

    bool ConfirmDelete = true;

private:
    void press(Button which);
    bool isPossible(Button which) const;
    void enableButtons();

    QPointer<DataSource> source_;
    std::array<QToolButton*, CancelUpdates + 1> buttons_;
    std::array<bool, CancelUpdates + 1> refused_{};
};

}  // namespace pelvar
