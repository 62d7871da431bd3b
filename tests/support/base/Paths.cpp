/*
 * Tells tests where the source and the build are, as fixed at compile time, and gives them
 * temporary directories that last as long as their object.
 */
#include "support/base/Paths.h"

#include "base/Errors.h"

#include <cstdlib>

namespace Testing {

std::filesystem::path SourceDirectory() {
    return QUIB_SOURCE_DIR;
}

std::filesystem::path BuildDirectory() {
    return QUIB_BUILD_DIR;
}

TemporaryDirectory::TemporaryDirectory() {
    // mkdtemp overwrites the X's in place, so the name is final only after the call.
    std::string pattern = std::filesystem::temp_directory_path() / "quib-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw Base::IOError("Cannot make a temporary directory like " + pattern);
    path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    // With an error code remove_all reports failures instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace Testing
