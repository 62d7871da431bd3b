/*
 * Feeds the input to a session client as if a server had sent it, with a timestamp of 0 and the
 * input's own size as its length. Settings with empty hosts and parameters that write nothing
 * stand in for a real set-up.
 */
#include "backend/Ondrel.h"
#include "backend/session/OndrelClient.h"
#include "backend/session/SessionParameters.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "base/io/MemoryStream.h"
#include "engine/core/Application.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "platform/Settings.h"
#include "support/base/Paths.h"

namespace {

struct NoParameters : Zarel::Ondrel::SessionParameters {
    void WriteParametersToStream(Zarel::Util::ExtendedDataOutputStream&) override {}
    std::uint64_t CurrentUserID() const override { return 0; }
};

}  // namespace

// The input is the body of an answer to session control. Only our own errors may come out of the parser.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so one folder serves all inputs of the process, while the services below are made
    // anew for each.
    static const Testing::TemporaryDirectory home;
    const Base::Services services;
    Motor::Application::Instance().SetDirectories({home.Path(), home.Path(), home.Path(), home.Path()});
    // The file has to exist before the settings are constructed from it, and the settings before
    // the client is used.
    Base::WriteFileAtomically(home.Path() / "settings.json", R"({"backendHost": "", "backendTestHost": ""})");
    Base::Services::Emplace<Platform::Settings>(home.Path() / "settings.json");
    Zarel::Ondrel::Ondrel::SetDebugMessageLevel(Zarel::Ondrel::Ondrel::LogLevel::Silent);

    NoParameters parameters;
    Zarel::Ondrel::OndrelClient client(parameters);
    Base::MemoryStream answer(Base::ByteView(data, size));
    Zarel::Util::ExtendedDataInputStream input(answer);
    try {
        client.UnitTestFakeServerSendWithTimestamp(input, 0, static_cast<std::int64_t>(size));
    } catch (const Base::Error&) {
    }
    return 0;
}
