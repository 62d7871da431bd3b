#include "foundation/collections/CollectionUtil.h"

#include "base/Services.h"

namespace Zarel::Util::CollectionUtil {
namespace {

struct SharedGenerator {
    Base::Random Generator;
};

}  // namespace

Base::Random& CollectionUtilRandom() {
    return Base::Services::Get<SharedGenerator>().Generator;
}

}  // namespace Zarel::Util::CollectionUtil
