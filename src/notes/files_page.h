// The page of the notes form that lists, chooses and opens the files of a note.
#pragma once

#include "controls/data_grid.h"

namespace pelvar {

class TVxNavegador;

class FilesPage : public QWidget {
public:
    explicit FilesPage(DataSet& files);

    // Files go only with a note of the user's own, and go away with one that he may change.
    void allow(bool adding, bool removing);

private:
    void chooseFile();
    void openFile();
    void reportingErrors(const QString& prefix, const std::function<void()>& work);

    DataSet& files_;
    TPelvarDBgrid* grid_;
    TVxNavegador* navigator_;
    std::function<void()> enableButtons_;
    bool adding_ = true;
};

}  // namespace pelvar
