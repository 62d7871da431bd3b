#pragma once

#include "support/base/Paths.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

/// Polls until the condition holds, and returns false if that takes longer than `time`.
[[nodiscard]] bool Within(std::chrono::milliseconds time, const std::function<bool()>& condition);
/// Polls until the condition holds, and returns false if that takes absurdly long.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

/// A child process whose output is kept. It is killed when this goes, or the test program does.
class Process {
public:
    /// Its environment is the given "NAME=value" entries, and PATH unless they set it, and nothing else.
    explicit Process(std::vector<std::string> command, std::vector<std::string> environment = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// What it has written so far.
    std::string Output() const;
    std::string Errors() const;

    pid_t Id() const { return id; }
    bool Running();
    void Signal(int signal);
    /// The exit code, or 128 and the signal that ended it. Raises if it does not end.
    int Wait();

private:
    TemporaryDirectory files;
    pid_t id;
    std::optional<int> result;
};

}  // namespace Testing
