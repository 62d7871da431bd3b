#include "support/config/Configuration.h"

#include "base/Errors.h"
#include "base/io/MemoryStream.h"
#include "config/StaticConfigurationFile.h"
#include "engine/resources/Resources.h"
#include "foundation/json/JSONObject.h"
#include "foundation/plist/PropertyListWriter.h"

namespace Testing {

Base::DictionaryPtr DictionaryOf(std::string_view json) {
    const auto object = Zarel::Util::JSONObject::Parse(json);
    if (!object)
        throw Base::FormatError("Not a JSON object: " + std::string(json));
    return object->ToDictionary();
}

void UseStaticConfig(std::string_view json) {
    Base::MemoryStream plist;
    Zarel::Util::PropertyListWriter(DictionaryOf(json)).WriteToStream(plist);
    Motor::Resources::AddFile(std::string(Zarel::Config::StaticConfigurationFile::FileName),
                              Base::AsText(plist.Data()));
}

std::shared_ptr<Zarel::Config::ConfigurationFile> UseConfiguration(std::string_view json) {
    using Zarel::Config::ConfigurationFile;
    if (const auto old = ConfigurationFile::Instance())
        old->Unload();
    auto file = ConfigurationFile::Create(DictionaryOf(json));
    ConfigurationFile::SetInstance(file);
    file->Load();
    return file;
}

}  // namespace Testing
