#include "backend/content/ContentListDownloader.h"
#include "backend/inbox/InboxMessage.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/Settings.h"
#include "support/base/Paths.h"

#include <cstdlib>

namespace {

using Zarel::Ondrel::InboxMessage;

/// The inbox's list, on a file of the fuzzer's own.
class Inbox final : public Zarel::Ondrel::ContentListDownloader<InboxMessage> {
public:
    explicit Inbox(std::filesystem::path path) : path(std::move(path)) {}

protected:
    Record GenerateContent(const Zarel::Util::JSONObject& obj, std::string& error) override {
        return InboxMessage::GenerateMessage(&obj, error);
    }
    std::string GetContentRequestURL() const override { return {}; }
    std::string GetContentTag() const override { return "messages"; }
    std::filesystem::path GetContentPath() const override { return path; }

private:
    std::filesystem::path path;
};

std::string ReadBack(const std::filesystem::path& file) {
    Inbox inbox(file);
    inbox.LoadContentListFromDisk();
    inbox.SaveContentList();
    return Base::ReadTextFile(file);
}

}  // namespace

// The input is an inbox file. Whatever it holds, the inbox reads it without raising, and what it writes reads back to
// the very same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Testing::TemporaryDirectory home;
    const Base::Services services;
    Motor::Application::Instance().SetDirectories({home.Path(), home.Path(), home.Path(), home.Path()});
    Base::WriteFileAtomically(home.Path() / "settings.json", R"({"backendHost": ""})");
    Base::Services::Emplace<Platform::Settings>(home.Path() / "settings.json");
    Motor::Log::SetEcho(Motor::Log::Echo::Nothing);

    const std::filesystem::path file = home.Path() / "inbox.json";
    Base::WriteFileAtomically(file, Base::ByteView(data, size));
    const std::string once = ReadBack(file);
    if (ReadBack(file) != once)
        std::abort();
    return 0;
}
