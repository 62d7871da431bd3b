#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Platform {

/// The text with which the store says where an installation came from. A desktop installation has none. Main thread
/// only.
class InstallReferrer {
public:
    static InstallReferrer& Instance();
    static std::unique_ptr<InstallReferrer> CreateDefault();

    virtual ~InstallReferrer() = default;

    /// The referrer received since the last call, if any; it may be empty.
    virtual std::optional<std::string> ConsumeReferrer() = 0;
};

}  // namespace Platform
