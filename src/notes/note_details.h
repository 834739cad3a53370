// The rows that belong to one note: its files, and the employees linked to it.
#pragma once

#include "data/hx_client_data_set.h"

namespace pelvar {

class NoteDetails : public HxClientDataSet {
public:
    // Shows the rows of the current note. Those of a new note wait here until it is saved.
    void followNote();
    // The new note has been saved: the rows that were waiting are stored under its number.
    void storeWaitingRows();
    // Deletes all the rows of the current note.
    Command deletion() const;

protected:
    NoteDetails(const QString& name, const QString& provider, QString table, HxClientDataSet& notes,
                QString user);

    HxClientDataSet& notes_;

private:
    void stamp(const char* state);

    QString user_;
};

class NoteFiles : public NoteDetails {
public:
    NoteFiles(HxClientDataSet& notes, const QString& user);

    // Whether the user of this form chose or typed that path here, rather than someone else
    // on another machine, where it may name another file.
    bool wasAddedHere(const QString& path) const { return addedHere_.contains(path.trimmed()); }

private:
    QSet<QString> addedHere_;
};

class LinkedEmployees : public NoteDetails {
public:
    LinkedEmployees(HxClientDataSet& notes, const QString& user);

private:
    bool findActiveEmployee();

    HxClientDataSet employee_;
};

}  // namespace pelvar
