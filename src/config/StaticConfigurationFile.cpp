/*
 * Loads a property list built into the program and keeps the root of the standard one for later
 * callers. StaticConfig reads it through a temporary StaticConfigurationFile.
 */
#include "config/StaticConfigurationFile.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "foundation/plist/PropertyList.h"

#include <filesystem>

namespace Zarel::Config {
namespace {

struct StaticRoot {
    Base::DictionaryPtr Root;
};

}  // namespace

Base::DictionaryPtr StaticConfigurationFile::StaticConfig() {
    // A reference, so the assignment below fills the service itself. A null root is not remembered
    // as a failure: the next call tries to read again.
    Base::DictionaryPtr& root = Base::Services::Get<StaticRoot>().Root;
    if (!root)
        root = StaticConfigurationFile(std::string(FileName)).Configuration;
    return root;
}

StaticConfigurationFile::StaticConfigurationFile(const std::string& resourceName) {
    // Built-in assets go by their path without the extension.
    const std::string asset = std::filesystem::path(resourceName).replace_extension().generic_string();
    const auto file = Motor::Resources::Load<Motor::TextAsset>(asset);
    // A missing resource leaves Configuration null without a word, whereas one that cannot be
    // parsed is logged.
    if (!file)
        return;
    try {
        Configuration = Util::PropertyList(Base::AsBytes(file->Text)).RootObject().AsDictionary();
    } catch (const Base::Error& error) {
        Motor::Log::Error("The built-in " + resourceName + " is damaged: " + Base::ErrorText(error));
    }
}

}  // namespace Zarel::Config
