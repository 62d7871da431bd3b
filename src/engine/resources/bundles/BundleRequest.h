#pragma once

#include "base/Task.h"
#include "engine/core/FrameSystem.h"
#include "engine/resources/bundles/Bundle.h"
#include "engine/resources/bundles/BundleCache.h"

#include <optional>
#include <string>
#include <string_view>

namespace Motor {

class WebRequest;

/// A bundle on its way from a file, the download cache or the web. Poll it, or yield it from a task. It ends at the
/// start of a later frame, with a bundle or an error, and never raises. Dropping the last reference abandons it. Main
/// thread only.
class BundleRequest final : public Base::Operation, public FrameSystem {
public:
    struct Options {
        std::uint32_t Crc = 0;   ///< The CRC-32 that the archive must have; 0 for no check.
        bool Cached = true;      ///< Whether the cache is asked first, and given what was downloaded.
        bool AllowFile = false;  ///< Also accepts "file://". Never for an address from outside.
    };

    static std::shared_ptr<BundleRequest> FromFile(const std::filesystem::path& path);

    /// A cached copy that is damaged or fails the CRC is thrown away and downloaded again.
    static std::shared_ptr<BundleRequest> Download(BundleKey key, Options options);
    static std::shared_ptr<BundleRequest> Download(BundleKey key) { return Download(std::move(key), Options()); }

    bool IsDone() const override { return bundle || !error.empty(); }

    /// From 0 to 1.
    float Progress() const;
    /// A header of the answer while it downloads, from the moment its body begins to arrive; none from a file or the
    /// cache, and none once it is done.
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    /// Null until it is done, and if it failed.
    const std::shared_ptr<Bundle>& Result() const { return bundle; }

    /// Empty unless it failed. For an HTTP status of 400 or more it begins with the digits.
    const std::string& Error() const { return error; }

    /// Ends the request at once with an error, unless it is done.
    void Abort();

private:
    BundleRequest(BundleKey key, Options options) : key(std::move(key)), options(options) {}

    void BeginFrame() override;
    void Send();
    void OpenCached();
    void OpenDownloaded();
    void Open(Base::ByteView archive);

    BundleKey key;
    Options options;
    std::shared_ptr<WebRequest> download;  ///< Null while the cache is to supply the bundle, and once done.
    std::shared_ptr<Bundle> bundle;
    std::string error;
};

}  // namespace Motor
