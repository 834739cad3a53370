// How much of the server's memory one result may take: the setting ResultLimit, in MiB. The
// engines count each row as they read it, so that a result too large is refused long before it
// exhausts the memory that every other user needs too.
#pragma once

#include <QtGlobal>

namespace pelvar::server {

class ResultBudget {
public:
    static constexpr qint64 kDefaultMebibytes = 256;

    // In bytes, from the setting.
    static qint64 configuredLimit();

    explicit ResultBudget(qint64 bytes) : limit_(bytes) {}

    // A row of so many columns and bytes of text. Throws DatabaseError past the limit.
    void addRow(qsizetype columns, qint64 textBytes) {
        if ((used_ += 8 * columns + textBytes) > limit_)
            refuse();
    }

private:
    [[noreturn]] void refuse() const;

    qint64 limit_;
    qint64 used_ = 0;
};

}  // namespace pelvar::server
