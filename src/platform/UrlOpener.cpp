#include "platform/UrlOpener.h"

#include "base/Services.h"
#include "base/text/Url.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>
#include <vector>

namespace Platform {
namespace {

/// Starts xdg-open, and looks in on it once a frame until it has ended. Addresses stay out of the log: they may carry
/// codes.
class XdgOpener final : public UrlOpener, public Motor::FrameSystem {
public:
    XdgOpener() { Motor::Engine::Instance().Add(*this); }

    void Open(const std::string& url) override {
        // Without a scheme xdg-open would take it for an option or a file.
        if (!Base::Url::TryParse(url))
            return Motor::Log::Warning("Cannot open a link that is not a whole address");

        std::string program = "xdg-open";
        std::string address = url;
        char* const arguments[] = {program.data(), address.data(), nullptr};
        pid_t child = 0;
        if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ))
            Motor::Log::Warning("Cannot run xdg-open: " + std::generic_category().message(error));
        else
            running.push_back(child);
    }

private:
    void BeginFrame() override { std::erase_if(running, HasEnded); }

    static bool HasEnded(pid_t child) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == 0)
            return false;
        if (status != 0)
            Motor::Log::Warning("xdg-open could not open the link");
        return true;
    }

    std::vector<pid_t> running;
};

}  // namespace

UrlOpener& UrlOpener::Instance() {
    return Base::Services::Get<UrlOpener>();
}

std::unique_ptr<UrlOpener> UrlOpener::CreateDefault() {
    return std::make_unique<XdgOpener>();
}

}  // namespace Platform
