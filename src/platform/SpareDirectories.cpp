/*
 * Finds the registered instance and gives the desktop its cache folder, which is asked for anew on
 * every call so that the returned path exists.
 */
#include "platform/SpareDirectories.h"

#include "base/Services.h"
#include "base/io/Files.h"
#include "engine/core/Application.h"

namespace Platform {

SpareDirectories& SpareDirectories::Instance() {
    return Base::Services::Get<SpareDirectories>();
}

std::filesystem::path SpareDirectories::Cache() const {
    std::filesystem::path folder = Motor::Application::Instance().Directories().Data / "cache";
    Base::CreateDirectories(folder);
    return folder;
}

}  // namespace Platform
