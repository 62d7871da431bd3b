#pragma once

#include <memory>
#include <string>

namespace Platform {

/// Hands an address of any scheme to the application that the user has chosen for it.
class UrlOpener {
public:
    static UrlOpener& Instance();
    static std::unique_ptr<UrlOpener> CreateDefault();

    virtual ~UrlOpener() = default;

    /// Returns at once. A failure is logged. Main thread only.
    virtual void Open(const std::string& url) = 0;
};

}  // namespace Platform
