/*
 * Names the crash categories and carries them out, each by a raised signal, std::terminate or
 * std::abort.
 */
#include "engine/core/ForcedCrash.h"

#include <csignal>
#include <cstdlib>
#include <exception>

namespace Motor {

std::string_view NameOf(ForcedCrashCategory category) {
    switch (category) {
    case ForcedCrashCategory::Abort: return "Abort";
    case ForcedCrashCategory::SegmentationFault: return "Segmentation Fault";
    case ForcedCrashCategory::IllegalInstruction: return "Illegal Instruction";
    case ForcedCrashCategory::Terminate: return "Terminate";
    }
    // Reached only by a value that is none of the enumerators.
    return "Unknown";
}

void ForceCrash(ForcedCrashCategory category) {
    // The signals are raised rather than provoked, so that no undefined behaviour is needed to crash.
    switch (category) {
    case ForcedCrashCategory::SegmentationFault:
        // With the default action restored, a handler installed earlier does not run.
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
        break;
    case ForcedCrashCategory::IllegalInstruction:
        std::signal(SIGILL, SIG_DFL);
        std::raise(SIGILL);
        break;
    case ForcedCrashCategory::Terminate: std::terminate();
    case ForcedCrashCategory::Abort: break;
    }
    // Abort comes straight here. It also catches a raise that returns, since a [[noreturn]]
    // function must not.
    std::abort();
}

}  // namespace Motor
