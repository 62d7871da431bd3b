/*
 * Builds configuration objects for tests from short JSON texts. Each entry point that takes a root
 * passes it through DictionaryOf, so malformed text raises before anything is replaced. The result
 * then either goes into the resources as a property list, or becomes the live configuration file.
 */
#include "support/config/Configuration.h"

#include "base/Errors.h"
#include "base/io/MemoryStream.h"
#include "config/StaticConfigurationFile.h"
#include "config/readers/GZippedConfigurationFileReader.h"
#include "config/readers/JSONConfigurationFileReader.h"
#include "config/readers/PListConfigurationFileReader.h"
#include "engine/resources/Resources.h"
#include "foundation/json/JSONObject.h"
#include "foundation/plist/PropertyListWriter.h"

namespace Testing {

Base::DictionaryPtr DictionaryOf(std::string_view json) {
    const auto object = Zarel::Util::JSONObject::Parse(json);
    // Parse reports bad text with an empty result, which becomes an exception here that quotes the
    // text.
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
    // The old file is unloaded while it is still the instance, and the new one is installed before
    // Load, so whatever looks up the instance during either call finds the file concerned.
    if (const auto old = ConfigurationFile::Instance())
        old->Unload();
    auto file = ConfigurationFile::Create(DictionaryOf(json));
    ConfigurationFile::SetInstance(file);
    file->Load();
    return file;
}

std::unique_ptr<Zarel::Config::IConfigurationFileReader> ReaderFor(std::string_view extension) {
    using namespace Zarel::Config;
    std::unique_ptr<IConfigurationFileReader> reader;
    // Anything that does not start with "plist" is read as JSON. For "plist.gz" the property list
    // reader is made first, and the gzip reader then takes ownership of it.
    if (extension.starts_with("plist"))
        reader = std::make_unique<PListConfigurationFileReader>();
    else
        reader = std::make_unique<JSONConfigurationFileReader>();
    if (extension.ends_with(".gz"))
        return std::make_unique<GZippedConfigurationFileReader>(std::move(reader));
    return reader;
}

}  // namespace Testing
