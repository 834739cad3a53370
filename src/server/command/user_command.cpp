// Creates a user, or changes only what is named of one that exists.
#include <QRegularExpression>

#include "platform/core/error.h"
#include "server/accounts.h"
#include "server/command/commands.h"

namespace pelvar::server {
namespace {

// In capitals, once it is known to have the form.
QString checked(const QString& text, const char* pattern, const char* complaint) {
    // Capitals come before the match, so patterns need no small letters: " s " passes "[SN]" as
    // "S". The pattern is anchored and must cover the whole text, so "SN" fails it.
    const QString capitals = text.trimmed().toUpper();
    if (!QRegularExpression(QRegularExpression::anchoredPattern(pattern))
             .match(capitals)
             .hasMatch())
        throw Error(complaint);
    return capitals;
}

// Repeated codes are dropped by number and the order is kept: "2,01,1" gives 2 and 1. An empty
// text is valid and gives an empty list, which takes all companies away from the user. Five digits
// at most keep toInt() within range.
QList<int> companiesOf(const QString& text) {
    QList<int> companies;
    for (const QString& code :
         checked(text, R"((\d{1,5}(,\d{1,5})*)?)", "Las empresas son códigos separados por comas.")
             .split(',', Qt::SkipEmptyParts))
        if (!companies.contains(code.toInt()))
            companies << code.toInt();
    return companies;
}

// An option that is absent leaves its field as it was. The changes are made to the account in
// memory, so a complaint about a later option stores nothing of the earlier ones.
void applyOptions(const Arguments& arguments, Account& account) {
    account.name = arguments.option("name").value_or(account.name);
    if (const auto type = arguments.option("type"))
        account.type = checked(*type, "[CDA]", "El tipo de usuario es C, D o A.").front();
    if (const auto rights = arguments.option("rights"))
        account.rights = checked(*rights, "[SN]{9}", "Los permisos son nueve letras S o N.");
    if (const auto blocked = arguments.option("blocked"))
        account.blocked = checked(*blocked, "[SN]", "El bloqueo es S o N.") == "S";
    if (const auto companies = arguments.option("companies"))
        account.companies = companiesOf(*companies);
    if (const auto employee = arguments.option("employee")) {
        const QString code = checked(*employee, R"(\d{0,15})", "El empleado es un número.");
        // An empty text removes the employee. Up to 15 digits, a whole number is held exactly by a
        // double.
        account.employee = code.isEmpty() ? Value() : code.toDouble();
    }
}

}  // namespace

void userCommand(const Arguments& arguments) {
    const QString code =
        checked(arguments.word(0), R"(\S{1,8})", "El código de usuario tiene de 1 a 8 caracteres.");
    const auto database = openDatabase(configuredDatabase());
    // A code that is not found starts a new account, named after its code until --name says
    // otherwise.
    Account account = findAccount(*database, code).value_or(Account{.code = code, .name = code});
    applyOptions(arguments, account);

    // An empty answer keeps the password only when there is one and some option gives the command
    // another purpose. With "user ANA --blocked S" it may stay; a plain "user ANA" is there to set
    // it, so an empty answer is an error.
    const bool mayKeep = arguments.hasOptions() && !account.passwordHash.isEmpty();
    const QString password =
        askPassword("Clave de " + code + (mayKeep ? " (vacía para conservarla)" : ""));
    if (!password.isEmpty())
        account.passwordHash = hashPassword(password);
    else if (!mayKeep)
        throw Error("Falta la clave: escríbala en una terminal o defina PELVAR_PASSWORD.");

    // Begun after the prompt, so that no transaction stays open while someone types.
    Transaction transaction(*database);
    storeAccount(*database, account);
    transaction.commit();
    say("Se guardó el usuario " + account.code + '.');
    if (account.companies.isEmpty())
        say("Aún no tiene empresas. Asígnelas con --companies.");
}

}  // namespace pelvar::server
