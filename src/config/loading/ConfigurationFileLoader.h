#pragma once

#include "config/loading/UntypedConfigurationFileLoader.h"

namespace Zarel::Config {

/// The loader for a game's own class of configuration file.
///
///     ConfigurationFileLoader<> loader("game", std::make_unique<JSONConfigurationFileReader>(), url, testURL);
///     loader.InitializeConfigurationFile();
template <std::derived_from<ConfigurationFile> T = ConfigurationFile>
class ConfigurationFileLoader final : public UntypedConfigurationFileLoader {
public:
    using ConfigurationFileCreator = Base::Delegate<std::shared_ptr<T>(const Base::DictionaryPtr& root)>;

    /// Without a displayer, the error message is shown in a `GUIDialog`.
    ConfigurationFileLoader(std::string fileName, std::unique_ptr<IConfigurationFileReader> reader,
                            std::string defaultURL, std::string testURL,
                            ConfigurationFileCreator creator = &ConfigurationFile::Create<T>,
                            MessageDisplayer messageDisplayer = {})
        : UntypedConfigurationFileLoader(std::move(fileName), std::move(reader), std::move(defaultURL),
                                         std::move(testURL), std::move(creator), std::move(messageDisplayer)) {}

    /// Installs the cached file, or else the built-in one, and starts to follow the backend. With neither it returns
    /// null, and shows an error until a download has succeeded.
    std::shared_ptr<T> InitializeConfigurationFile() {
        Initialize();
        return Instance();
    }

    /// Null until a file is installed.
    std::shared_ptr<T> Instance() const { return std::static_pointer_cast<T>(Installed()); }
    /// Puts the file in force, or with null none. Raises `InvalidOperationError` off the main thread.
    void SetInstance(std::shared_ptr<T> file) { Install(std::move(file)); }
};

}  // namespace Zarel::Config
