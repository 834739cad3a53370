// The Word merges that are stored for the session's program: the rows of GN_CWORD.
#pragma once

#include "controls/code_lists.h"
#include "documents/stored_definitions.h"

namespace pelvar {

struct Merge {
    QString name;
    QString templatePath;
    QString dataPath;
    QStringList fields;
};

class MergeDefinitions : public StoredDefinitions {
public:
    // Opens the rows.
    explicit MergeDefinitions(Session& session);

    // Each by its name, with its number as code.
    void listIn(TQvListCodigo& list) const;

    // A name, path or list of fields that is too long for its column is refused.
    void add(const Merge& merge);
    // Why such a merge could not be kept, and what to change; empty when it can be.
    QString whyNotKept(const Merge& merge) const;
    // These throw when there is no merge of that number.
    Merge merge(int number);
    void change(int number, const Merge& merge);
    void removeWithFiles(int number);

private:
    static NamedValues columnsOf(const Merge& merge);
    void goToNumber(int number);
    void store(const Merge& merge);
};

}  // namespace pelvar
