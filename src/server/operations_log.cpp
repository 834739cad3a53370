/*
 * Writes the server's events to stderr, one line each, with the UTC time, the address or "-", and
 * the text. The public methods take the mutex and then call write, so lines from different threads
 * do not mix. Repeated notes and database failures are thinned out before they reach it.
 */
#include "server/operations_log.h"

#include <QDateTime>
#include <cstdio>

namespace pelvar::server {

namespace {

constexpr qsizetype kLongestText = 500;

// A client's words, such as a user's code, could otherwise write lines of their own.
QString oneLine(const QString& text) {
    // Cut first, so that only the kept text is scanned.
    QString line = text.left(kLongestText);
    for (QChar& c : line)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = '?';
    return line;
}

}  // namespace

// The caller must hold mutex_, which is not recursive.
void OperationsLog::write(const QString& address, const QString& text) {
    const QString line = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + ' ' +
                         (address.isEmpty() ? QString("-") : address) + ' ' + oneLine(text) + '\n';
    std::fputs(line.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

void OperationsLog::note(const QString& address, const QString& text) {
    const std::lock_guard lock(mutex_);
    write(address, text);
}

void OperationsLog::noteRepeated(const QString& kind, const QString& address, const QString& text) {
    constexpr size_t kManyKept = 10'000;  // of addresses that come and go
    const std::lock_guard lock(mutex_);
    const Clock::time_point now = Clock::now();
    if (spells_.size() > kManyKept)
        std::erase_if(spells_,
                      [&](const auto& entry) { return now - entry.second.start > kRepeatSpell; });
    // The first message of a kind from an address is written at once. Those within kRepeatSpell of
    // it are only counted, and the first one after that is written with their number.
    const auto [found, added] = spells_.try_emplace({kind, address}, Spell{now});
    Spell& spell = found->second;
    if (!added && now - spell.start < kRepeatSpell) {
        ++spell.heldBack;
        return;
    }
    write(address,
          spell.heldBack == 0
              ? text
              : QString("%1 (y %2 más desde el aviso anterior)").arg(text).arg(spell.heldBack));
    spell = {now};
}

void OperationsLog::databaseFailed(const QString& address, const QString& detail) {
    const std::lock_guard lock(mutex_);
    // Only the change from served to failed is written, however many failures follow.
    if (databaseDown_.exchange(true))
        return;
    write(address, "Base de datos inaccesible: " + detail);
}

void OperationsLog::databaseServed(const QString& address) {
    // Spares the lock while the database is well. The exchange below decides again, since two
    // threads may both get past this test and only one should write.
    if (!databaseDown_)
        return;
    const std::lock_guard lock(mutex_);
    if (!databaseDown_.exchange(false))
        return;
    write(address, "Base de datos disponible de nuevo.");
}

OperationsLog& operationsLog() {
    static OperationsLog log;
    return log;
}

}  // namespace pelvar::server
