#pragma once

#include "backend/session/SessionParameters.h"

namespace Zarel::Ondrel {

class AppInstanceManager;

/// The request parameters as the session exchange takes them: always those in force, which `ResetData` may replace,
/// built with the backend client's own app-instance manager, which must outlive this.
class SessionRequestParameters final : public SessionParameters {
public:
    explicit SessionRequestParameters(const AppInstanceManager& manager) : manager(manager) {}

    void WriteParametersToStream(Util::ExtendedDataOutputStream& outputStream) override;
    std::uint64_t CurrentUserID() const override;

private:
    const AppInstanceManager& manager;
};

}  // namespace Zarel::Ondrel
