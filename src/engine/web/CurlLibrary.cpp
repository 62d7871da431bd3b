#include "engine/web/CurlLibrary.h"

#include "base/Errors.h"

#include <dlfcn.h>

#include <string>

namespace Motor {
namespace {

/// The name under which the system keeps the version of the library whose header we were built with.
constexpr const char* LibraryName = "libcurl.so.4";

class Opener {
public:
    explicit Opener(void* library) : library(library) {}

    template <class Function>
    void operator()(Function& function, const char* name) const {
        function = reinterpret_cast<Function>(dlsym(library, name));
        if (!function)
            throw Base::IOError(std::string("The networking library has no ") + name);
    }

private:
    void* library;
};

CurlLibrary Open() {
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw Base::IOError(std::string("Cannot load the networking library: ") + dlerror());
    const Opener find(library);
    CurlLibrary curl{};
    find(curl.GlobalInit, "curl_global_init");
    find(curl.GlobalCleanup, "curl_global_cleanup");
    find(curl.EasyInit, "curl_easy_init");
    find(curl.EasyCleanup, "curl_easy_cleanup");
    find(curl.EasySetOption, "curl_easy_setopt");
    find(curl.EasyGetInfo, "curl_easy_getinfo");
    find(curl.EasyError, "curl_easy_strerror");
    find(curl.ListAppend, "curl_slist_append");
    find(curl.ListFree, "curl_slist_free_all");
    find(curl.MultiInit, "curl_multi_init");
    find(curl.MultiCleanup, "curl_multi_cleanup");
    find(curl.MultiAdd, "curl_multi_add_handle");
    find(curl.MultiRemove, "curl_multi_remove_handle");
    find(curl.MultiPerform, "curl_multi_perform");
    find(curl.MultiPoll, "curl_multi_poll");
    find(curl.MultiWakeUp, "curl_multi_wakeup");
    find(curl.MultiInfoRead, "curl_multi_info_read");
    find(curl.MultiError, "curl_multi_strerror");
    return curl;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    // Never closed: libcurl keeps global state from its first initialisation for the life of the process. Written
    // once, then only read, so it needs no place among the services.
    static const CurlLibrary curl = Open();
    return curl;
}

bool CurlLibrary::Loaded() {
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return library != nullptr;
}

}  // namespace Motor
