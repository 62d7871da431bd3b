/*
 * Hands out the one shared build description, which `Base::Services` holds.
 */
#include "content/bundles/AssetBundleBuildInfo.h"

#include "base/Services.h"

namespace Zarel::Util {

AssetBundleBuildInfo& AssetBundleBuildInfo::Instance() {
    return Base::Services::Get<AssetBundleBuildInfo>();
}

}  // namespace Zarel::Util
