/*
 * Supplies the desktop's source of install referrers: CreateDefault makes one that answers every
 * call with none, and Instance fetches the one that Base::Services holds.
 */
#include "platform/InstallReferrer.h"

#include "base/Services.h"

namespace Platform {
namespace {

class NoInstallReferrer final : public InstallReferrer {
public:
    std::optional<std::string> ConsumeReferrer() override { return std::nullopt; }
};

}  // namespace

InstallReferrer& InstallReferrer::Instance() {
    return Base::Services::Get<InstallReferrer>();
}

std::unique_ptr<InstallReferrer> InstallReferrer::CreateDefault() {
    return std::make_unique<NoInstallReferrer>();
}

}  // namespace Platform
