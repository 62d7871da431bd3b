/*
 * Runs a child process with its output and errors sent to two files, which can be read at any
 * time, even after it ends. Running is the one place that collects the exit status without
 * blocking; Wait, Signal and the destructor all go through it, so the process id is not used after
 * the child has been reaped.
 */
#include "support/e2e/Process.h"

#include "base/Errors.h"
#include "base/io/Files.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

namespace Testing {
namespace {

using namespace std::chrono_literals;

constexpr int CannotRun = 127;

// The pointers lead into the strings themselves, so the vector must outlive them and stay
// unchanged. The closing null is what exec needs to find the end.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Close-on-exec applies to these descriptors but not to the copies that dup2 makes, so the new
// program keeps just its standard streams.
int Create(const std::filesystem::path& file) {
    return open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

}  // namespace

bool Within(std::chrono::milliseconds time, const std::function<bool()>& condition) {
    // The condition is tested before the clock, so it gets at least one try even with no time at
    // all. A slow condition is not interrupted.
    for (const auto deadline = std::chrono::steady_clock::now() + time; !condition(); std::this_thread::sleep_for(10ms))
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    return true;
}

bool Eventually(const std::function<bool()>& condition) {
    return Within(60s, condition);
}

Process::Process(std::vector<std::string> command, std::vector<std::string> environment) {
    const bool hasPath =
        std::ranges::any_of(environment, [](const std::string& entry) { return entry.starts_with("PATH="); });
    if (const char* const path = std::getenv("PATH"); path && !hasPath)
        environment.push_back(std::string("PATH=") + path);
    // Built before the fork, and after the last change to the environment: the child of a threaded
    // program should not allocate memory before exec.
    const auto arguments = PointersTo(command);
    const auto variables = PointersTo(environment);
    const int output = Create(files / "output");
    const int errors = Create(files / "errors");

    id = fork();
    if (id == 0) {
        // This survives exec. The kernel acts on it when the thread that forked ends, so that
        // thread must live as long as the child is needed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output, STDOUT_FILENO);
        dup2(errors, STDERR_FILENO);
        execvpe(arguments[0], arguments.data(), variables.data());
        // Reached only if exec failed. Unlike exit, it runs none of the handlers and flushes none
        // of the buffers copied from the parent.
        _exit(CannotRun);
    }
    close(output);
    close(errors);
    if (id < 0)
        throw Base::IOError("Cannot start " + command[0]);
}

Process::~Process() {
    if (Running()) {
        kill(id, SIGKILL);
        waitpid(id, nullptr, 0);
    }
}

std::string Process::Output() const {
    return Base::ReadTextFile(files / "output");
}

std::string Process::Errors() const {
    return Base::ReadTextFile(files / "errors");
}

bool Process::Running() {
    // A child can be reaped only once, so the status is kept. An exit with 3 gives 3; an end by
    // SIGTERM, signal 15, gives 143.
    if (int status = 0; !result && waitpid(id, &status, WNOHANG) == id)
        result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return !result;
}

void Process::Signal(int signal) {
    if (Running())
        kill(id, signal);
}

int Process::Wait() {
    if (!Eventually([this] { return !Running(); }))
        throw Base::InvalidOperationError("A process did not end. It wrote:\n" + Errors());
    return *result;
}

}  // namespace Testing
