/*
 * Opens a library of the system and finds its functions by name, turning either failure into an
 * IOError that names the library's purpose.
 */
#include "engine/core/SharedLibrary.h"

#include "base/Errors.h"

#include <dlfcn.h>

namespace Motor {

SharedLibrary::SharedLibrary(const char* name, std::string purpose)
    : handle(dlopen(name, RTLD_NOW | RTLD_LOCAL)), purpose(std::move(purpose)) {
    // The message reads the member, because the parameter of the same name has been moved from.
    if (!handle)
        throw Base::IOError("Cannot load the " + this->purpose + ": " + dlerror());
}

void* SharedLibrary::Lookup(const char* symbol) const {
    void* found = dlsym(handle, symbol);
    if (!found)
        throw Base::IOError("The " + purpose + " has no " + symbol);
    return found;
}

}  // namespace Motor
