// The button that stands for the attachments of a data set's current row. Its picture tells whether
// there are any, a click shows them, and it keeps a row that has some from being deleted or given
// another key. The user, the rights, the program and the company are the session's.
#pragma once

#include <QDeadlineTimer>
#include <QTimer>
#include <map>

#include "attachments/file_list.h"
#include "data/hx_client_data_set.h"
#include "data/session.h"
#include "platform/widgets/buttons.h"
#include "platform/widgets/file_dialogs.h"

namespace pelvar {

class TAdjButton : public SpeedButton {
public:
    explicit TAdjButton(const QString& name);

    // Serves the rows of that table from now on.
    void setDataset(Session& session, HxClientDataSet& rows, const QString& table);

    // With FieldsManual, the form gives the key text after each scroll. Otherwise the button builds
    // it from the key fields.
    QString FieldsPrimary;
    bool FieldsManual = false;

    int MaximoArchivos = 0;  // per record; 0 for no limit
    QString Filter = kAllFiles;

private:
    void Click();
    void AdjAfterScroll();
    void AdjAfterClose();
    void AdjBeforeDelete();
    void refuseKeyChange();

    AttachedRecord currentRecord();
    // The address of the service that keeps the company's attachments of this table, if one does.
    const std::optional<QString>& serviceOf(int company);
    bool hasAttachments(const AttachedRecord& record);
    void showPicture(bool attached);
    void warnOfNullKeys();

    Session* session_ = nullptr;
    QPointer<HxClientDataSet> Dataset;
    QString Table;
    QString keyBeforeEdit_;

    std::map<int, std::optional<QString>> services_;  // until the data set is closed
    QTimer probe_;            // a run of scrolls costs one probe, after the last of them
    QDeadlineTimer resting_;  // after a probe that failed, so that scrolling does not wait for more
    std::optional<bool> attached_;
};

}  // namespace pelvar
