#pragma once

#include "engine/resources/Asset.h"
#include "foundation/threading/MultiCallbackTaskPerformer.h"

namespace Zarel::Util {

/// A texture, a sprite, a material or a template, which goes with its last user. Null for every failure.
using URLLoadResult = std::shared_ptr<Motor::Asset>;

/// Loads "res://" and an asset's name, a Base64 data URL of a PNG or JPEG, or such a picture or a bundle's main
/// template over http or https. A download that could be used is kept in the URL cache.
class URLLoader final : public MultiCallbackTaskPerformer<std::string, URLLoadResult> {
public:
    /// Anything longer is not decoded.
    static constexpr std::size_t MaxBytes = std::size_t{16} << 20;

    static URLLoader& Instance();

private:
    Base::Task DoPerformTask(std::string url, ResultCallback loadedCallback) override;
};

}  // namespace Zarel::Util
