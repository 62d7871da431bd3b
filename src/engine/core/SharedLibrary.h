#pragma once

#include <string>

namespace Motor {

/// A library of the system opened while the program runs, for one that most runs never call: linked in, it and what it
/// brings with it would take their memory from the start. It stays open for the life of the process.
class SharedLibrary {
public:
    /// Opens `name`, the file name under which the system keeps the version we were built against. `purpose` says what
    /// it is for, in the error raised when it cannot be found.
    SharedLibrary(const char* name, std::string purpose);

    /// The function of this name; raises an I/O error if there is none.
    template <class Function>
    Function Find(const char* symbol) const {
        return reinterpret_cast<Function>(Lookup(symbol));
    }

private:
    void* Lookup(const char* symbol) const;

    void* handle;
    std::string purpose;
};

}  // namespace Motor
