// System libraries that start-up does not need, read when one of their functions is first
// called. Reading libcurl or libpq with everything they use takes longer than the rest of the
// module's libraries together, and a screen on a local database needs neither.
#pragma once

namespace pelvar {

// The function of that name in the system library of that file name, say "libpq.so.5", which
// is read the first time. Throws Error when either is missing.
void* onDemandSymbol(const char* library, const char* name);

// A function of the library's own header, found once.
template <auto function>
auto onDemand(const char* library, const char* name) {
    static const auto found = reinterpret_cast<decltype(function)>(onDemandSymbol(library, name));
    return found;
}

}  // namespace pelvar

// What the library's function of that name gives for these arguments.
#define PELVAR_ON_DEMAND(library, function, ...) \
    ::pelvar::onDemand<&function>(library, #function)(__VA_ARGS__)
