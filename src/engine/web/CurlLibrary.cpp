/*
 * Binds libcurl at run time instead of at link time. Open looks up each function by its C name and
 * fills a table of typed pointers, and Get keeps that table in a static, so that transfers call
 * libcurl through it.
 */
#include "engine/web/CurlLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace Motor {
namespace {

CurlLibrary Open() {
    const SharedLibrary library("libcurl.so.4", "networking library");
    // The compiler checks each pointer's type against its field but can't check the name in
    // quotes. Designated initialisers have to follow the order in which the struct declares its
    // fields.
    return {
        .GlobalInit = library.Find<decltype(&curl_global_init)>("curl_global_init"),
        .GlobalCleanup = library.Find<decltype(&curl_global_cleanup)>("curl_global_cleanup"),
        .EasyInit = library.Find<decltype(&curl_easy_init)>("curl_easy_init"),
        .EasyCleanup = library.Find<decltype(&curl_easy_cleanup)>("curl_easy_cleanup"),
        .EasySetOption = library.Find<decltype(&curl_easy_setopt)>("curl_easy_setopt"),
        .EasyGetInfo = library.Find<decltype(&curl_easy_getinfo)>("curl_easy_getinfo"),
        .EasyError = library.Find<decltype(&curl_easy_strerror)>("curl_easy_strerror"),
        .ListAppend = library.Find<decltype(&curl_slist_append)>("curl_slist_append"),
        .ListFree = library.Find<decltype(&curl_slist_free_all)>("curl_slist_free_all"),
        .MultiInit = library.Find<decltype(&curl_multi_init)>("curl_multi_init"),
        .MultiCleanup = library.Find<decltype(&curl_multi_cleanup)>("curl_multi_cleanup"),
        .MultiAdd = library.Find<decltype(&curl_multi_add_handle)>("curl_multi_add_handle"),
        .MultiRemove = library.Find<decltype(&curl_multi_remove_handle)>("curl_multi_remove_handle"),
        .MultiPerform = library.Find<decltype(&curl_multi_perform)>("curl_multi_perform"),
        .MultiPoll = library.Find<decltype(&curl_multi_poll)>("curl_multi_poll"),
        .MultiWakeUp = library.Find<decltype(&curl_multi_wakeup)>("curl_multi_wakeup"),
        .MultiInfoRead = library.Find<decltype(&curl_multi_info_read)>("curl_multi_info_read"),
        .MultiError = library.Find<decltype(&curl_multi_strerror)>("curl_multi_strerror"),
    };
}

}  // namespace

// C++ lets one thread initialise the static while others wait. If Open throws, the static stays
// unset and the next call tries again, so a failure isn't remembered.
const CurlLibrary& CurlLibrary::Get() {
    // libcurl keeps global state from its first initialisation, so it is never closed. Written once, then only read,
    // this needs no place among the services.
    static const CurlLibrary curl = Open();
    return curl;
}

}  // namespace Motor
