#pragma once

#include <filesystem>

namespace Testing {

/// The project's root, for fixtures.
std::filesystem::path SourceDirectory();

/// Where this preset was built; it holds the program and its `assets` folder.
std::filesystem::path BuildDirectory();

/// A new, empty directory that is removed with everything in it.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

private:
    std::filesystem::path path;
};

}  // namespace Testing
