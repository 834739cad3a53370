// The functions of libzip that the office files call, each passed on to the library, which is
// read, with the cryptography library it needs, when the first such file is written.
#define ZIP_EXTERN  // the module's own, never offered to others
#include <zip.h>

#include "platform/system/on_demand.h"

namespace {

constexpr char kLibzip[] = "libzip.so.4";

}  // namespace

#define LIBZIP(function, ...) PELVAR_ON_DEMAND(kLibzip, function, __VA_ARGS__)

extern "C" {

zip_t* zip_open(const char* path, int flags, int* error) {
    return LIBZIP(zip_open, path, flags, error);
}
int zip_close(zip_t* archive) {
    return LIBZIP(zip_close, archive);
}
void zip_discard(zip_t* archive) {
    LIBZIP(zip_discard, archive);
}
int zip_stat(zip_t* archive, const char* name, zip_flags_t flags, zip_stat_t* found) {
    return LIBZIP(zip_stat, archive, name, flags, found);
}
zip_int64_t zip_file_add(zip_t* archive, const char* name, zip_source_t* source,
                         zip_flags_t flags) {
    return LIBZIP(zip_file_add, archive, name, source, flags);
}
zip_source_t* zip_source_buffer(zip_t* archive, const void* data, zip_uint64_t bytes,
                                int freeWhenDone) {
    return LIBZIP(zip_source_buffer, archive, data, bytes, freeWhenDone);
}
void zip_source_free(zip_source_t* source) {
    LIBZIP(zip_source_free, source);
}

}  // extern "C"
