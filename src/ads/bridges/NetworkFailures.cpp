#include "ads/bridges/NetworkFailures.h"

#include "base/text/Unicode.h"

namespace Zarel::Ondrel {

AdLoadFailureType FailureTypeOf(std::string_view errorMessage) {
    return Base::ToLower(errorMessage).find("fill") != std::string::npos ? AdLoadFailureType::NotFilled
                                                                         : AdLoadFailureType::MiscFail;
}

}  // namespace Zarel::Ondrel
