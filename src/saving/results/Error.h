#pragma once

#include "base/Variant.h"

#include <exception>
#include <string_view>

namespace Zarel::Saving {

enum class ErrorCode {
    NoError,
    NoData,                ///< There is no record at all.
    IncomprehensibleData,  ///< It is not a record, or its body does not decode.
    BadChecksum,
    DeserializationError,  ///< The object graph or one of its blobs does not read back.
    ValidationError,       ///< The loaded game fails its own validation.
    IncompatibleData,      ///< The record's version is newer, or it needs a newer app.
    ForbiddenData,         ///< The record's digest is on the refused list.
    InvalidUser,           ///< It is the recovery data of another account.
};

void Describe(Base::TypeBuilder<ErrorCode>& type);
std::string ToString(ErrorCode code);
std::string_view ToUserFriendlyString(ErrorCode code);

/// What went wrong with a record.
struct Error {
    static constexpr const char* RequiredUserKey = "requiredUser";    ///< The account that recovery data belongs to.
    static constexpr const char* RecordVersionKey = "recordVersion";  ///< The record's two version characters.
    static constexpr const char* AppVersionKey = "appVersion";        ///< What the record needs: major.minor.bugfix.
    static constexpr const char* ExceptionKey = "exception";

    Error(ErrorCode code = ErrorCode::NoError) : Code(code) {}
    Error(ErrorCode code, Base::Dictionary userInfo);
    /// In a handler: `Error(code, std::current_exception())`.
    Error(ErrorCode code, const std::exception_ptr& exception);

    /// The cause, or null.
    std::exception_ptr Exception() const;

    ErrorCode Code;
    Base::DictionaryPtr UserInfo;  ///< May be null.
};

}  // namespace Zarel::Saving
