/*
 * Calls one piece of work and reports a std::exception that escapes it.
 */
#include "base/threads/BackgroundWork.h"

#include "base/Errors.h"

#include <cstdio>
#include <utility>

namespace Base {

void RunBackgroundWork(std::function<void()>&& work) {
    try {
        // The exchange moves the work into a temporary, which is destroyed with this statement,
        // even if the call throws.
        std::exchange(work, nullptr)();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Background work failed: %s\n", ErrorText(error).c_str());
    }
}

}  // namespace Base
