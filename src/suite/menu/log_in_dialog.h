// Asks who is logging in, and where.
#pragma once

#include <QString>

namespace pelvar {

struct LogIn {
    QString user;
    QString password;
    QString company;
    QString server;  // host[:port]; empty for the database of this machine
};

// Starts from what is already known, with the note above the fields. False when the user gives
// up.
bool askLogIn(LogIn& logIn, const QString& note = {});

}  // namespace pelvar
