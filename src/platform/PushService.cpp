/*
 * Stands in for push registration on the desktop: registering and unregistering do nothing, and
 * the token is always empty, which by the interface means none was given.
 */
#include "platform/PushService.h"

#include "base/Services.h"

namespace Platform {
namespace {

class NoPushService final : public PushService {
public:
    void Register(bool /*wanted*/, const std::string& /*senderID*/) override {}
    std::string RegistrationID() override { return {}; }
    void Unregister() override {}
};

}  // namespace

PushService& PushService::Instance() {
    return Base::Services::Get<PushService>();
}

std::unique_ptr<PushService> PushService::CreateDefault() {
    return std::make_unique<NoPushService>();
}

}  // namespace Platform
