/*
 * Decides whether the device belongs to a tester, first by a stored preference and then by the
 * launch intent. A match on the intent is stored, so later runs need no code. The answer is kept
 * in a shared service, so a change of intent or preference later in the run has no effect.
 */
#include "backend/identity/TestDevice.h"

#include "base/Services.h"
#include "base/crypto/Digest.h"
#include "base/text/Text.h"
#include "engine/core/Application.h"
#include "engine/preferences/Preferences.h"
#include "foundation/Log.h"
#include "platform/Settings.h"

namespace Zarel::Ondrel::TestDevice {
namespace {

bool LaunchedWithAccessCode() {
    const Motor::LaunchIntent& intent = Motor::Application::Instance().Launch;
    const auto code = intent.Extras.find(std::string(CheatEnableCodeExtra));
    // The test against `end()` must come before `code->second` is read. The comparison is exact,
    // so the setting has to be in upper case, as `CalculateMd5Hash` writes it.
    return intent.Action == EnableCheatsAction && code != intent.Extras.end() &&
           CalculateMd5Hash(code->second) == CheatEnableCodeHashValue();
}

bool Decide() {
    if (Motor::Preferences::GetInt(TestDevicePrefKey, 0) == 1)
        return true;
    if (!LaunchedWithAccessCode())
        return false;
    Util::Log::D("Enabling cheats");
    Motor::Preferences::SetInt(TestDevicePrefKey, 1);
    return true;
}

// Empty means undecided; a decided false is kept too, so `Decide` is not run again for it.
struct Verdict {
    std::optional<bool> IsTestDevice;
};

}  // namespace

const std::string& CheatEnableCodeHashValue() {
    return Platform::Settings::Instance().Text("CheatEnableCodeHashValue");
}

bool IsTestDevice() {
    std::optional<bool>& verdict = Base::Services::Get<Verdict>().IsTestDevice;
    if (!verdict)
        verdict = Decide();
    return *verdict;
}

std::string CalculateMd5Hash(std::string_view text) {
    return Base::ToHex(Base::Md5(Base::AsBytes(text)), Base::LetterCase::Upper);
}

}  // namespace Zarel::Ondrel::TestDevice
