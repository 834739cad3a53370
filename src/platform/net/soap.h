// A SOAP 1.1 client, document style and literal use, for services that are declared as tables.
#pragma once

#include <QVariantMap>
#include <chrono>
#include <span>

namespace pelvar::soap {

// The members of a record by name. Only those present are written, in the record's order; an
// invalid QVariant is nil.
using Values = QVariantMap;

// In Values: QString (an enumeration too), qlonglong, QByteArray, Values, and a QVariantList of
// texts, numbers, Booleans, QDateTimes and byte arrays.
enum class Kind { Text, Integer, Bytes, Record, AnyList };

struct Record;

struct Member {
    const char* name;
    Kind kind = Kind::Text;
    const Record* record = nullptr;
    const char* xmlns = nullptr;  // when it is not that of the record or service that holds it
};

struct Record {
    const char* name;
    const char* xmlns;  // of its members
    std::span<const Member> members;
};

struct Operation {
    const char* name;
    std::span<const Member> parameters;
    std::span<const Member> results;
    const char* element = nullptr;  // of the request, when it is not the operation's name
};

struct Service {
    const char* xmlns;
    const char* actionPrefix;    // the operation's name follows it
    const char* defaultAddress;  // stands for an empty one
    std::span<const Operation> operations;
};

// Each member becomes an element of its own, directly inside the envelope's header.
struct Header {
    const Record* record = nullptr;
    Values values;
};

class Proxy {
public:
    // The patience is for the whole of each call.
    Proxy(const Service& service, const QString& address,
          std::chrono::seconds patience = std::chrono::seconds(30));

    // The results that the answer holds. Throws an Error for no answer, an HTTP failure, a fault
    // (with the fault's own text) and an answer that cannot be read.
    Values call(const QString& operation, const Values& parameters = {},
                const Header& header = {}) const;

    const QString& address() const { return address_; }

private:
    const Service& service_;
    QString address_;
    std::chrono::seconds patience_;
};

// A member that the answer must hold; throws when it is missing or nil.
QVariant required(const Values& values, const QString& member);

}  // namespace pelvar::soap
