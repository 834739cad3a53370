// The functions of libcurl that the clients call, each passed on to the library, which is read
// when the first of them is called: a screen on a local database never reads it.
#define CURL_DISABLE_TYPECHECK  // whose macros would take these definitions for calls
#include <curl/curl.h>

#include <cstdarg>

#include "platform/system/on_demand.h"

namespace {

constexpr char kLibcurl[] = "libcurl.so.4";

}  // namespace

#define LIBCURL(function, ...) PELVAR_ON_DEMAND(kLibcurl, function, __VA_ARGS__)

extern "C" {

CURL* curl_easy_init() {
    return pelvar::onDemand<&curl_easy_init>(kLibcurl, "curl_easy_init")();
}
void curl_easy_cleanup(CURL* handle) {
    LIBCURL(curl_easy_cleanup, handle);
}
void curl_easy_reset(CURL* handle) {
    LIBCURL(curl_easy_reset, handle);
}
CURLcode curl_easy_perform(CURL* handle) {
    return LIBCURL(curl_easy_perform, handle);
}
const char* curl_easy_strerror(CURLcode code) {
    return LIBCURL(curl_easy_strerror, code);
}
CURLcode curl_easy_send(CURL* handle, const void* buffer, size_t bytes, size_t* sent) {
    return LIBCURL(curl_easy_send, handle, buffer, bytes, sent);
}
CURLcode curl_easy_recv(CURL* handle, void* buffer, size_t bytes, size_t* received) {
    return LIBCURL(curl_easy_recv, handle, buffer, bytes, received);
}
CURLHcode curl_easy_header(CURL* handle, const char* name, size_t index, unsigned int origin,
                           int request, curl_header** found) {
    return LIBCURL(curl_easy_header, handle, name, index, origin, request, found);
}
curl_slist* curl_slist_append(curl_slist* list, const char* line) {
    return LIBCURL(curl_slist_append, list, line);
}
void curl_slist_free_all(curl_slist* list) {
    LIBCURL(curl_slist_free_all, list);
}

// Every option takes one argument, whose type its number tells.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    va_list arguments;
    va_start(arguments, option);
    CURLcode code = CURLE_OK;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        code = LIBCURL(curl_easy_setopt, handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT || option >= CURLOPTTYPE_BLOB)
        code = LIBCURL(curl_easy_setopt, handle, option, va_arg(arguments, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        code = LIBCURL(curl_easy_setopt, handle, option, va_arg(arguments, void (*)()));
    else
        code = LIBCURL(curl_easy_setopt, handle, option, va_arg(arguments, curl_off_t));
    va_end(arguments);
    return code;
}

// Every item is given back through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO item, ...) {
    va_list arguments;
    va_start(arguments, item);
    const CURLcode code = LIBCURL(curl_easy_getinfo, handle, item, va_arg(arguments, void*));
    va_end(arguments);
    return code;
}

}  // extern "C"
