#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "config/ConfigurationFile.h"
#include "config/RegisterTypes.h"
#include "config/loading/Compatibility.h"
#include "config/readers/GZippedConfigurationFileReader.h"
#include "config/readers/JSONConfigurationFileReader.h"
#include "config/readers/PListConfigurationFileReader.h"
#include "config/readers/SHA512ConfigurationFileValidator.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/Settings.h"
#include "support/base/Paths.h"

#include <filesystem>
#include <memory>
#include <string>

// The first byte chooses the form: property list or JSON, either of them gzipped or not. Whatever root comes out is
// then treated as the loader treats a verified one: stripped of what this app may not use, made a file, installed,
// replaced.

namespace {

using namespace Zarel::Config;

/// A key whose private half nobody has, so no input is valid; the parsers behind it are fuzzed on their own.
const std::filesystem::path& SettingsFile() {
    // In a folder of its own: a shared name is another user's file once they have run the cases.
    static const Testing::TemporaryDirectory folder;
    static const std::filesystem::path file = [] {
        auto path = folder / "settings.json";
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
    static const Testing::TemporaryDirectory home;
    const Base::Services services;
    Motor::Application::Instance().SetDirectories({home.Path(), home.Path(), home.Path(), home.Path()});
    Motor::Application::Instance().Version = "1.0.0";
    Motor::Log::SetEcho(Motor::Log::Echo::Nothing);
    Base::Services::Provide<Platform::Settings>(std::make_unique<Platform::Settings>(SettingsFile()));
    RegisterTypes();

    const auto reader = Reader(data[0]);
    SHA512ConfigurationFileValidator validator;
    const auto unpacked = reader->GetData(Base::Bytes(data + 1, data + size), validator);
    if (!unpacked)
        return 0;
    if (validator.Validate(*reader, unpacked->Data, unpacked->SignatureStart))
        std::abort();
    Base::DictionaryPtr root;
    try {
        root = reader->ReadDictionary(unpacked->Data);
        if (root)
            Compatibility::RemoveIncompatibleDictionaries(*root);
    } catch (const Base::Error&) {
        return 0;  // Damaged data may raise, and the loader catches it.
    }
    if (!root || !Compatibility::IsCompatible(*root))
        return 0;
    const auto file = ConfigurationFile::Create(root);
    ConfigurationFile::SetInstance(file);
    file->Load();
    for (const std::string& name : file->EnumerateSortedVariables()) {
        file->GetValue(name, nullptr, 0);
        file->GetStringValue(name, nullptr, "");
    }
    file->Unload();
    ConfigurationFile::SetInstance(nullptr);
    return 0;
}
