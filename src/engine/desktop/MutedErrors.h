#pragma once

#include <fcntl.h>
#include <unistd.h>

namespace Motor {

/// Discards standard error while it lives. System libraries complain there of every device they try in vain.
class MutedErrors {
public:
    MutedErrors() {
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(sink, STDERR_FILENO);
        close(sink);
    }

    ~MutedErrors() {
        dup2(original, STDERR_FILENO);
        close(original);
    }

    MutedErrors(const MutedErrors&) = delete;
    MutedErrors& operator=(const MutedErrors&) = delete;

private:
    int original = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
};

}  // namespace Motor
