#include "engine/core/Application.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"

namespace Motor {

Application& Application::Instance() {
    return Base::Services::Get<Application>();
}

const AppDirectories& Application::Directories() const {
    if (!directories)
        throw Base::InvalidOperationError("The app has no directories yet; call Application::SetDirectories first");
    return *directories;
}

void Application::SetDirectories(AppDirectories chosen) {
    // Nothing can write there before the directories are known, so every temporary found is an earlier run's.
    for (const auto& writable : {chosen.Data, chosen.Cache, chosen.Config}) {
        Base::CreateDirectories(writable);
        Base::RemoveAbandonedReplacements(writable);
    }
    directories = std::move(chosen);
}

}  // namespace Motor
