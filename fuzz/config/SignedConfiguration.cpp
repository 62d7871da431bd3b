#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "config/readers/GZippedConfigurationFileReader.h"
#include "config/readers/JSONConfigurationFileReader.h"
#include "config/readers/PListConfigurationFileReader.h"
#include "config/readers/SHA512ConfigurationFileValidator.h"
#include "engine/core/Log.h"
#include "platform/Settings.h"

#include <filesystem>
#include <memory>
#include <string>

// The first byte chooses the form: property list or JSON, either of them gzipped or not.

namespace {

using namespace Zarel::Config;

/// A key whose private half nobody has, so no input is valid; the parsers behind it are fuzzed on their own.
const std::filesystem::path& SettingsFile() {
    static const std::filesystem::path file = [] {
        auto path = std::filesystem::temp_directory_path() / "signed-configuration-fuzz.json";
        Base::WriteFileAtomically(path, "{\"ConfigurationKeyModulus\": \"" + std::string(512, 'f') + "\"}");
        return path;
    }();
    return file;
}

std::unique_ptr<IConfigurationFileReader> Reader(std::uint8_t form) {
    std::unique_ptr<IConfigurationFileReader> reader;
    if (form & 1)
        reader = std::make_unique<JSONConfigurationFileReader>();
    else
        reader = std::make_unique<PListConfigurationFileReader>();
    if (form & 2)
        return std::make_unique<GZippedConfigurationFileReader>(std::move(reader));
    return reader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Base::Services services;
    Motor::Log::SetEcho(Motor::Log::Echo::Nothing);
    Base::Services::Provide<Platform::Settings>(std::make_unique<Platform::Settings>(SettingsFile()));

    const auto reader = Reader(data[0]);
    SHA512ConfigurationFileValidator validator;
    const auto unpacked = reader->GetData(Base::Bytes(data + 1, data + size), validator);
    if (!unpacked)
        return 0;
    if (validator.Validate(*reader, unpacked->Data, unpacked->SignatureStart))
        std::abort();
    try {
        reader->ReadDictionary(unpacked->Data);
    } catch (const Base::Error&) {
        // Damaged data may raise, and the loader catches it.
    }
    return 0;
}
