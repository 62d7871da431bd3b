#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

/// Faults that only a file system gives, such as a file that cannot be replaced or a disk that fills up. They are made
/// in a user and mount namespace of the test's own, which needs no privileges and takes its mounts with it when the
/// process ends. A namespace can only be entered by a process of one thread, so a test runs the part that needs one as
/// a death test of the "threadsafe" style, which starts the test program afresh:
///
///     if (const auto refusal = Testing::PrivateMounts::Refusal())
///         GTEST_SKIP() << *refusal;
///     GTEST_FLAG_SET(death_test_style, "threadsafe");
///     EXPECT_EXIT(Testing::PrivateMounts::Run([] { ... }), testing::ExitedWithCode(0), "");
namespace Testing::PrivateMounts {

/// Why this machine refuses such a namespace, or none if it grants one.
std::optional<std::string> Refusal();

/// Enters a namespace, then runs the body and ends the process: with 0 if the body recorded no failure, and otherwise
/// with 1, after writing each failure to the standard error, which the death test quotes.
[[noreturn]] void Run(const std::function<void()>& body);

/// The file can still be read, but not written, replaced or deleted, whoever asks.
void Freeze(const std::filesystem::path& file);
/// A fresh file system of that size on the directory.
void MountDisk(const std::filesystem::path& directory, std::size_t bytes);
/// Undoes either of them.
void Unmount(const std::filesystem::path& path);

/// Writes to a file in the directory until its file system has no room left, and returns the file.
std::filesystem::path Fill(const std::filesystem::path& directory);

}  // namespace Testing::PrivateMounts
