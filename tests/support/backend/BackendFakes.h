#pragma once

#include "base/Bytes.h"
#include "base/Services.h"
#include "base/Variant.h"
#include "platform/InstallReferrer.h"
#include "platform/PushService.h"
#include "platform/RatingsDialog.h"

#include <optional>
#include <string>
#include <vector>

namespace Testing {

/// An app configuration as the backend sends it: a binary property list, compressed and then enciphered with the
/// passphrase (none leaves it as it is).
Base::Bytes EncipheredAppConfig(const Base::Dictionary& config, std::optional<std::string_view> passphrase);
/// The same with a root of any kind.
Base::Bytes EncipheredAppConfigRoot(const Base::Variant& root, std::optional<std::string_view> passphrase);
/// Any bytes, compressed and enciphered in the same way: a document that our writer would refuse, for one.
Base::Bytes EncipheredAppConfigBytes(Base::ByteView document, std::string_view passphrase);

/// The default configuration as a build ships it: a byte, the length, then the enciphered configuration.
Base::Bytes DefaultAppConfigAsset(Base::ByteView enciphered);

/// A push service whose token the test hands out, after a number of looks.
class ScriptedPushService final : public Platform::PushService {
public:
    static ScriptedPushService& Install() {
        return Base::Services::Emplace<Platform::PushService, ScriptedPushService>();
    }

    std::string Token;
    int LooksBeforeToken = 0;
    int Looks = 0;
    std::vector<bool> Registrations;  ///< Whether pushes were wanted, for each registration.
    int Unregistrations = 0;

    void Register(bool wanted, const std::string& /*senderID*/) override { Registrations.push_back(wanted); }
    std::string RegistrationID() override { return ++Looks > LooksBeforeToken ? Token : std::string(); }
    void Unregister() override { ++Unregistrations; }
};

/// A ratings dialog that waits for the test to answer it.
class ScriptedRatingsDialog final : public Platform::RatingsDialog {
public:
    static ScriptedRatingsDialog& Install() {
        return Base::Services::Emplace<Platform::RatingsDialog, ScriptedRatingsDialog>();
    }

    std::vector<bool> Shown;  ///< Whether the first question was asked, for each showing.

    void Show(bool askFirst, Done done) override {
        Shown.push_back(askFirst);
        waiting.push_back(std::move(done));
    }

    void Answer(std::string thoughts, std::string rate) {
        const Done done = std::move(waiting.at(0));
        waiting.erase(waiting.begin());
        done({std::move(thoughts), std::move(rate)});
    }

private:
    std::vector<Done> waiting;
};

/// The referrers that the store hands over, one to a call.
class ScriptedInstallReferrer final : public Platform::InstallReferrer {
public:
    static ScriptedInstallReferrer& Install() {
        return Base::Services::Emplace<Platform::InstallReferrer, ScriptedInstallReferrer>();
    }

    std::vector<std::string> Waiting;

    std::optional<std::string> ConsumeReferrer() override {
        if (Waiting.empty())
            return std::nullopt;
        std::string next = std::move(Waiting.front());
        Waiting.erase(Waiting.begin());
        return next;
    }
};

}  // namespace Testing
