#pragma once

#include <map>
#include <string>
#include <vector>

namespace Zarel::Util {

enum class AssetBundleCompression { LZMA, LZ4, Resources, DontInclude };

/// How the bundles that ship with the program were built. The defaults are this game's, which has none.
struct AssetBundleBuildInfo {
    static AssetBundleBuildInfo& Instance();

    std::vector<float> BundleScales{1};  ///< The art scales for which there are variants.
    std::vector<std::string> ExtraBundles;
    int BundleManifestCount = 0;
    /// By name without variant. A bundle that is not listed counts as `LZMA`.
    std::map<std::string, AssetBundleCompression, std::less<>> AssetBundleCompressionSettings;
    std::string Group = "Android";
};

}  // namespace Zarel::Util
