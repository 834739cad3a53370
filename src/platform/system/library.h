// The suite's libraries, loaded by name. "X.dll" is the file X.so beside the module, and is
// sought nowhere else.
#pragma once

#include <QString>

// Marks a function that a loadable library offers by name.
#define PELVAR_EXPORT extern "C" __attribute__((visibility("default")))

namespace pelvar {

// The folder of the library or program that this code is linked into.
QString moduleDirectory();

// A library stays loaded for the life of the process.
class Library {
public:
    explicit Library(const QString& name);

    static QString pathOf(const QString& name);

    bool isLoaded() const { return handle_ != nullptr; }

    // Null when the library or the entry is missing.
    template <class Function>
    Function* entry(const char* name) const {
        return reinterpret_cast<Function*>(address(name));
    }
    // An entry of one of the module's own libraries, which has it. Throws Error, saying what
    // could not be read and from which file, when it is missing.
    template <class Function>
    Function& required(const char* name, const QString& what) const {
        return *reinterpret_cast<Function*>(requiredAddress(name, what));
    }

private:
    void* address(const char* name) const;
    void* requiredAddress(const char* name, const QString& what) const;

    QString path_;
    void* handle_;
};

// A text as the entries of the suite's libraries take it. It lives as long as the QString.
inline const char16_t* wide(const QString& text) {
    return reinterpret_cast<const char16_t*>(text.utf16());
}

}  // namespace pelvar
