#pragma once

#include <curl/curl.h>

namespace Motor {

/// The part of libcurl that transfers use. The library is opened when the first transfer starts, so that a game with no
/// host set, which never goes online, loads neither it nor the couple of dozen libraries it brings with it.
struct CurlLibrary {
    decltype(&curl_global_init) GlobalInit;
    decltype(&curl_global_cleanup) GlobalCleanup;
    decltype(&curl_easy_init) EasyInit;
    decltype(&curl_easy_cleanup) EasyCleanup;
    decltype(&curl_easy_setopt) EasySetOption;
    decltype(&curl_easy_getinfo) EasyGetInfo;
    decltype(&curl_easy_strerror) EasyError;
    decltype(&curl_slist_append) ListAppend;
    decltype(&curl_slist_free_all) ListFree;
    decltype(&curl_multi_init) MultiInit;
    decltype(&curl_multi_cleanup) MultiCleanup;
    decltype(&curl_multi_add_handle) MultiAdd;
    decltype(&curl_multi_remove_handle) MultiRemove;
    decltype(&curl_multi_perform) MultiPerform;
    decltype(&curl_multi_poll) MultiPoll;
    decltype(&curl_multi_wakeup) MultiWakeUp;
    decltype(&curl_multi_info_read) MultiInfoRead;
    decltype(&curl_multi_strerror) MultiError;

    /// Opens the library on the first call, from any thread. Throws an I/O error if it is missing.
    static const CurlLibrary& Get();
};

}  // namespace Motor
