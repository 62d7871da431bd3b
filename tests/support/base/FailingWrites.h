#pragma once

#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/BackgroundWrites.h"
#include "base/io/Files.h"

#include <atomic>

namespace Testing {

/// Makes the atomic writer fail at a chosen step, counted from 1 across all files. To try every step, raise the number
/// until a run ends without HasFailed. The count starts once the background writes asked for before have been made,
/// whose last steps would otherwise be counted or not as their thread happened to go.
class FailingWrites : public Base::WriteObserver {
public:
    /// Only that step fails.
    static FailingWrites& AtStep(int step) { return Install(step, step); }
    /// That step and all later ones fail, as if the disk had gone or the process had died there.
    static FailingWrites& FromStep(int step) { return Install(step, INT32_MAX); }

    FailingWrites(int first, int last) : firstFailure(first), lastFailure(last) {}

    bool HasFailed() const { return steps >= firstFailure; }
    void Recover() { lastFailure = 0; }

    void BeforeStep(Base::WriteStep, const std::filesystem::path& target) override {
        const int step = ++steps;
        if (step >= firstFailure && step <= lastFailure)
            throw Base::IOError("Cannot write " + target.string() + ": the test says so");
    }

private:
    static FailingWrites& Install(int first, int last) {
        Base::BackgroundWrites::AwaitAll();
        return Base::Services::Emplace<Base::WriteObserver, FailingWrites>(first, last);
    }

    const int firstFailure;
    std::atomic<int> lastFailure;
    std::atomic<int> steps = 0;
};

}  // namespace Testing
