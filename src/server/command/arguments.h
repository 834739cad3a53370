// What a command of pelvar-server is given: its words, its options and a password.
#pragma once

#include <QMap>
#include <QStringList>
#include <optional>

namespace pelvar::server {

class Arguments {
public:
    // Checked against the command's synopsis, such as "CÓDIGO [--name NOMBRE]": so many words as it
    // starts with, and only the options that it names, each with a value.
    Arguments(const QStringList& given, const QString& synopsis);

    const QString& word(int index) const { return words_.at(index); }
    bool hasOptions() const { return !options_.isEmpty(); }
    std::optional<QString> option(const QString& name) const;
    // Throws unless it is a whole number, zero or more.
    int count(const QString& name, int fallback) const;

private:
    QStringList words_;
    QMap<QString, QString> options_;
};

// PELVAR_PASSWORD, or else what is typed twice, unseen, at the terminal. Empty when there is
// neither.
QString askPassword(const QString& prompt);

}  // namespace pelvar::server
