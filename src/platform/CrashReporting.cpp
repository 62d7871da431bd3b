/*
 * Turns reports into log lines at once, and answers questions through `Reply`, which puts each
 * answer off to a later frame.
 */
#include "platform/CrashReporting.h"

#include "base/Services.h"
#include "base/crypto/SecureRandom.h"
#include "platform/DeviceIdentifier.h"
#include "platform/NextFrameCalls.h"

namespace Platform {
namespace {

class LoggedCrashReports final : public CrashReporting {
public:
    void CheckAndFixDependencies(Answer status) override { Reply(status, std::string(Available)); }
    void Start() override { Log("started"); }

    // The setting is only logged, not kept.
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override {
        Log(fatal ? "uncaught exceptions count as fatal" : "uncaught exceptions count as non-fatal");
    }

    // This is the device's kept identifier, so it outlasts the run, unlike the token below.
    void GetInstallationId(Answer id) override { Reply(id, DeviceIdentifier::Instance().PersistentId()); }

    void GetInstallationToken(bool forceRefresh, Answer answer) override {
        // Made on the first request and then reused until a refresh is forced. An answer still
        // waiting keeps the token it was given, since `Reply` copies the text.
        if (forceRefresh || token.empty())
            token = Base::NewGuid();
        Reply(answer, token);
    }

    void Log(const std::string& message) override { Motor::Log::Info("Crash reporting: " + message); }
    void LogNonFatal(const std::exception& error) override { Log(std::string("non-fatal: ") + error.what()); }

private:
    void Reply(const Answer& answer, const std::string& text) {
        // Both are captured by copy, because the caller's strings, some of them temporaries, are
        // gone when the call runs.
        later.Add([answer, text] { answer(text); });
    }

    std::string token;
    NextFrameCalls later;
};

}  // namespace

CrashReporting& CrashReporting::Instance() {
    return Base::Services::Get<CrashReporting>();
}

std::unique_ptr<CrashReporting> CrashReporting::CreateDefault() {
    return std::make_unique<LoggedCrashReports>();
}

}  // namespace Platform
