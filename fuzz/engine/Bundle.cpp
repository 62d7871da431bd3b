/*
 * Opens the input as a bundle and loads each path it lists as a BundleManifest, whatever the asset
 * is; a FormatError ends the walk and is accepted.
 */
#include "engine/resources/bundles/Bundle.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "engine/resources/bundles/BundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Base::Services services;
    try {
        const auto bundle = Motor::Bundle::Open({data, size}, "fuzz");
        for (const std::string& path : bundle->AssetPaths())
            bundle->Load<Motor::BundleManifest>(path);
    } catch (const Base::FormatError&) {
    }
    return 0;
}
