/*
 * Makes file system faults inside a user and mount namespace of the process's own. Refusal first
 * tries the whole sequence in a forked child and reports what went wrong. Run enters the namespace
 * for good, runs the body and turns its failures into an exit code and text on the standard error.
 * Freeze, MountDisk and Unmount rely on the rights that Enter gives, so the body is the place to
 * call them. System calls that fail are mostly raised as IOError through Fail.
 */
#include "support/base/PrivateMounts.h"

#include "base/Errors.h"
#include "support/base/Paths.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Testing::PrivateMounts {
namespace {

[[noreturn]] void Fail(const std::string& what, int error = errno) {
    throw Base::IOError(what + ": " + std::strerror(error));
}

void WriteProcFile(const char* path, const std::string& text) {
    const int file = open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0)
        Fail(std::string("Cannot open ") + path);
    // The kernel takes an id map in a single write, so a partial write counts as a failure and is
    // not continued.
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Saved first, since close may change errno.
    const int error = errno;
    close(file);
    if (!written)
        Fail(std::string("Cannot write ") + path, error);
}

/// As root of a namespace in which only our own user and group exist, and whose mounts are seen nowhere else.
void Enter() {
    // Both ids must be read before unshare: until the maps are written, the new namespace reports
    // the overflow ids instead.
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        Fail("Cannot enter a user and mount namespace of our own");
    // Without privileges the kernel refuses a gid_map until setgroups has been denied, so this
    // comes first.
    WriteProcFile("/proc/self/setgroups", "deny");
    // Inside id, outside id, count: for user 1000 the line "0 1000 1" makes that user root in here
    // and maps nobody else.
    WriteProcFile("/proc/self/uid_map", fmt::format("0 {} 1", user));
    WriteProcFile("/proc/self/gid_map", fmt::format("0 {} 1", group));
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        Fail("Cannot make our mounts private");
}

/// A remount must keep the flags that the mount it copies was given outside, which a namespace may not drop.
unsigned long FlagsOfMountAt(const std::filesystem::path& path) {
    struct statvfs facts {};
    if (statvfs(path.c_str(), &facts) != 0)
        Fail("Cannot look at the file system of " + path.string());
    unsigned long flags = 0;
    // Translates the flags that statvfs reports into those that mount takes. If one were left out,
    // the kernel could refuse the remount in Freeze with EPERM.
    for (const auto& [kept, asked] : {std::pair{ST_NOSUID, MS_NOSUID}, std::pair{ST_NODEV, MS_NODEV},
                                      std::pair{ST_NOEXEC, MS_NOEXEC}, std::pair{ST_NOATIME, MS_NOATIME},
                                      std::pair{ST_NODIRATIME, MS_NODIRATIME}, std::pair{ST_RELATIME, MS_RELATIME}})
        if (facts.f_flag & kept)
            flags |= asked;
    return flags;
}

}  // namespace

std::optional<std::string> Refusal() {
    // A child of our own tries everything that the tests do, since a process with threads, as this one may be, is
    // always refused, and since some machines grant the namespace but not the mounts in it.
    const TemporaryDirectory probe;
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0)
        return std::string("Cannot make a pipe: ") + std::strerror(errno);
    const pid_t child = fork();
    if (child == 0) {
        std::string problem;
        try {
            Enter();
            MountDisk(probe.Path(), 1 << 16);
            const std::filesystem::path file = probe / "frozen";
            // A bind mount needs an existing target, so the file is made before it is frozen.
            close(open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
            Freeze(file);
        } catch (const std::exception& error) {
            problem = error.what();
        }
        [[maybe_unused]] const auto sent = write(channel[1], problem.data(), problem.size());
        // Leaves without running destructors or exit handlers; otherwise the child would also
        // remove the probe directory, which belongs to the parent.
        _exit(0);
    }
    // The parent's copy of the writing end must be closed, or read would never see the end of the
    // pipe. If fork failed, no writer is left and the loop ends at once.
    close(channel[1]);
    std::string problem;
    char buffer[256];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        problem.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    if (child < 0)
        problem = std::string("Cannot start a process: ") + std::strerror(errno);
    else
        waitpid(child, nullptr, 0);
    // An empty message means that the child got through the namespace, the disk and the frozen
    // file.
    if (problem.empty())
        return std::nullopt;
    return "This machine refuses the unprivileged user and mount namespace, or the mounts in it, that the test needs "
           "for a file that cannot be replaced and for a full disk (see the sysctls kernel.unprivileged_userns_clone "
           "and user.max_user_namespaces): " +
           problem;
}

// The test program that started this process cannot see results recorded in it, so they are
// intercepted and passed on as text. Once the inner block ends, the usual reporter is back in
// place.
void Run(const std::function<void()>& body) {
    testing::TestPartResultArray results;
    std::vector<std::string> problems;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        try {
            Enter();
            body();
        } catch (const std::exception& error) {
            problems.push_back(std::string("Raised: ") + error.what());
        }
    }
    for (int index = 0; index < results.size(); ++index) {
        const testing::TestPartResult& result = results.GetTestPartResult(index);
        // Successes and skips are passed over, so a body that only skips still ends with 0.
        if (result.failed())
            problems.push_back(fmt::format("{}:{}: {}", result.file_name() ? result.file_name() : "?",
                                           result.line_number(), result.message()));
    }
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
    // _Exit need not flush open streams, so the messages are pushed out before it.
    std::fflush(stderr);
    std::_Exit(problems.empty() ? 0 : 1);
}

// Takes two calls because Linux ignores MS_RDONLY when a bind mount is made and applies it only on
// a remount. Being a mount point is what keeps the file from being deleted or renamed over.
void Freeze(const std::filesystem::path& file) {
    if (mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0)
        Fail("Cannot bind " + file.string());
    if (mount(nullptr, file.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY | FlagsOfMountAt(file), nullptr) != 0)
        Fail("Cannot make " + file.string() + " read-only");
}

void MountDisk(const std::filesystem::path& directory, std::size_t bytes) {
    const std::string options = fmt::format("size={}", bytes);
    if (mount("tmpfs", directory.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0)
        Fail("Cannot mount a disk on " + directory.string());
}

void Unmount(const std::filesystem::path& path) {
    // Detaching works even while files on the mount are still open.
    if (umount2(path.c_str(), MNT_DETACH) != 0)
        Fail("Cannot unmount " + path.string());
}

// Meant for a small disk such as MountDisk makes, as it goes on until there is no space left.
std::filesystem::path Fill(const std::filesystem::path& directory) {
    const std::filesystem::path filler = directory / "filler";
    const int file = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0)
        Fail("Cannot make " + filler.string());
    const std::vector<char> block(4096, 'x');
    for (std::size_t size = block.size(); size > 0;) {
        // A partial write counts as progress and the same size is tried again. Once nothing fits,
        // the size halves from 4096 down to 1 and then to 0, which ends the loop.
        if (write(file, block.data(), size) < 0) {
            if (errno != ENOSPC)
                Fail("Cannot write " + filler.string());
            size /= 2;  // down to the last byte that fits
        }
    }
    close(file);
    return filler;
}

}  // namespace Testing::PrivateMounts
