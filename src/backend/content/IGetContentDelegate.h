#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Motor {
class Bundle;
}

namespace Zarel::Util {

class RemoteContentToken;

/// Hears how a fetch of remote content goes. Each fetch ends in exactly one of the two outcomes.
class IGetContentDelegate {
public:
    virtual ~IGetContentDelegate() = default;

    virtual void ContentRetrieved(const std::shared_ptr<Motor::Bundle>& bundle,
                                  const RemoteContentToken& cacheToken) = 0;
    virtual void ContentNotRetrieved(const std::string& error) = 0;
    /// `percent` from 0 to 1; a size of -1 or 0 when none is known.
    virtual void Progress(float percent, std::int32_t totalSizeInBytes) = 0;
    /// False asks the download to stop.
    virtual bool ShouldContinue(float timeSinceLastUpdate) = 0;
};

}  // namespace Zarel::Util
