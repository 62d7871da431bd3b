/*
 * Gives error codes their texts and packs details into errors. Reflection supplies the
 * enumerator's name, a switch the phrase for players. Details sit in a shared dictionary, where an
 * exception is stored under its own key and found again by `Exception`.
 */
#include "saving/results/Error.h"

#include "base/Reflection.h"

namespace Zarel::Saving {

void Describe(Base::TypeBuilder<ErrorCode>& type) {
    // Names are matched by position, so a new code needs its name at the same place here as in the
    // enum.
    type.Enumerators({"NoError", "NoData", "IncomprehensibleData", "BadChecksum", "DeserializationError",
                      "ValidationError", "IncompatibleData", "ForbiddenData", "InvalidUser"});
}

std::string ToString(ErrorCode code) {
    return Base::ToVariant(code).ToString();
}

std::string_view ToUserFriendlyString(ErrorCode code) {
    switch (code) {
    case ErrorCode::NoError: return "no error";
    case ErrorCode::NoData: return "no data";
    case ErrorCode::IncomprehensibleData: return "incomprehensible data";
    case ErrorCode::BadChecksum: return "corrupt data";
    case ErrorCode::DeserializationError: return "deserialization error";
    case ErrorCode::ValidationError: return "validation error";
    case ErrorCode::IncompatibleData: return "data incompatible with this version";
    case ErrorCode::ForbiddenData: return "bad data";
    case ErrorCode::InvalidUser: return "wrong user signed in";
    }
    // Reached by a value outside the enum, such as one cast from a number.
    return "unknown error";
}

Error::Error(ErrorCode code, Base::Dictionary userInfo)
    : Code(code), UserInfo(std::make_shared<Base::Dictionary>(std::move(userInfo))) {}

Error::Error(ErrorCode code, const std::exception_ptr& exception) : Code(code) {
    // A null exception leaves `UserInfo` null, as with a code alone.
    if (exception)
        UserInfo = std::make_shared<Base::Dictionary>(Base::Dictionary{{ExceptionKey, Base::ToVariant(exception)}});
}

std::exception_ptr Error::Exception() const {
    const Base::Variant* cause = UserInfo ? UserInfo->Find(ExceptionKey) : nullptr;
    // An entry of another type also reads as null.
    return cause ? cause->TryTo<std::exception_ptr>().value_or(nullptr) : nullptr;
}

}  // namespace Zarel::Saving
