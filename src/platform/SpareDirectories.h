#pragma once

#include <filesystem>

namespace Platform {

/// Where the system would keep the app's files when the engine's own directories are of no use. An empty path means
/// that it knows no such place.
class SpareDirectories {
public:
    static SpareDirectories& Instance();

    virtual ~SpareDirectories() = default;

    /// The desktop has none.
    virtual std::filesystem::path Files() const { return {}; }

    /// On the desktop, a folder inside the data directory. Raises `IOError` if that cannot be made.
    virtual std::filesystem::path Cache() const;
};

}  // namespace Platform
