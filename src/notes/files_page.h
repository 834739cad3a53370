// The page of the notes form that lists, chooses and opens the files of a note.
#pragma once

#include "controls/data_grid.h"

namespace pelvar {

class FilesPage : public QWidget {
public:
    explicit FilesPage(DataSet& files);

private:
    void chooseFile();
    void openFile();
    void reportingErrors(const QString& prefix, const std::function<void()>& work);

    DataSet& files_;
    TPelvarDBgrid* grid_;
};

}  // namespace pelvar
