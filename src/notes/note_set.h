// The notes of one binding, with their defaults, their rules and their numbering.
#pragma once

#include "notes/note_binding.h"
#include "notes/note_details.h"

namespace pelvar {

// In the order of their codes, "0" to "2".
inline constexpr const char* kPriorityNames[] = {"Alta", "Media", "Baja"};
inline constexpr int kNoteLines = 5;

class NoteSet : public HxClientDataSet {
public:
    NoteSet(HxDCOMConnection& connection, NoteBinding binding);

    const NoteBinding binding;
    NoteFiles files{*this, binding.user};
    LinkedEmployees employees{*this, binding.user};

    void openNotes(const NoteFilter& filter);
    // The field of a line, counted from 1.
    static QString lineField(int number) { return "DES_NOT" + QString::number(number); }

    bool post() override;
    // The note and its files are on the server.
    Event<> afterSave;

private:
    void fillDefaults();
    void switchAlert();
    void check();
    int nextNumber() const;
    void followNote();

    bool numberTaken_ = false;
};

}  // namespace pelvar
