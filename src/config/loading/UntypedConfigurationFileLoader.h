#pragma once

#include "base/Delegate.h"
#include "base/Task.h"
#include "config/ConfigurationFile.h"
#include "config/readers/IConfigurationFileReader.h"
#include "config/readers/IConfigurationFileValidator.h"

#include <filesystem>

namespace Zarel::Config {

/// Finds, verifies and installs a configuration file, and replaces it when the backend names a newer revision. This is
/// the part of `ConfigurationFileLoader` that is the same for every class of file. Main thread only.
class UntypedConfigurationFileLoader : public Base::Trackable {
public:
    using MessageDisplayer =
        Base::Delegate<void(const std::string& message, const std::string& title, const std::string& ok,
                            const std::optional<std::string>& cancel, Base::Delegate<void(bool)> onClose)>;

    /// Posted by each file as it comes into force.
    static constexpr std::string_view LoadedNotification = "ConfigFileLoaded";

    /// Without an extension, the name of the cache and of the built-in copy; also the key of the backend's entry.
    const std::string FileName;
    /// "{0}" stands for the revision.
    std::string DefaultURL;
    std::string TestURL;

    std::filesystem::path CachedConfigPath() const;

    /// Does nothing while there is no backend client. A download that fails or is not valid changes nothing.
    void CheckRevisionAndDownloadNewConfigIfNecessary(bool downloadEvenIfNotNecessary);
    void DownloadCurrentRevisionAgain() { CheckRevisionAndDownloadNewConfigIfNecessary(true); }
    /// Installs that revision even over a newer one.
    void DownloadTestData(int revision, bool useTestURL);

    /// Installs the built-in copy and deletes the cache, unless that copy is missing or not valid.
    void ReloadBuiltinConfig();
    /// Installs the data unchecked, or with null no file.
    void LoadCustomData(const Base::DictionaryPtr& data);

protected:
    using Creator = Base::Delegate<std::shared_ptr<ConfigurationFile>(const Base::DictionaryPtr& root)>;

    UntypedConfigurationFileLoader(std::string fileName, std::unique_ptr<IConfigurationFileReader> reader,
                                   std::string defaultURL, std::string testURL, Creator creator,
                                   MessageDisplayer messageDisplayer);
    ~UntypedConfigurationFileLoader() = default;

    void Initialize();
    void Install(std::shared_ptr<ConfigurationFile> file);
    const std::shared_ptr<ConfigurationFile>& Installed() const { return installed; }

private:
    static Base::Task DownloadFile(Base::Ref<UntypedConfigurationFileLoader> loader, int revision, std::string url,
                                   bool forceLoad);

    std::string FullFileName() const { return FileName + "." + reader->FileExtension(); }
    bool HasRevision(int revision) const { return installed && installed->Revision >= revision; }

    /// The verified root without its incompatible parts, or null.
    Base::DictionaryPtr LoadRootObject(std::optional<Base::Bytes> rawData);
    std::shared_ptr<ConfigurationFile> LoadConfigurationFile(std::optional<Base::Bytes> data);

    std::optional<Base::Bytes> ReadBuiltinFile() const;
    std::optional<Base::Bytes> ReadCachedFile() const;
    void UpdateCachedFile(Base::ByteView data) const;
    void DeleteCachedFile() const;

    void FollowBackend();
    void DisplayErrorMessageUntilConfigurationFileLoads();

    Creator create;
    MessageDisplayer displayMessage;
    std::unique_ptr<IConfigurationFileReader> reader;
    std::unique_ptr<IConfigurationFileValidator> validator;
    std::shared_ptr<ConfigurationFile> installed;
    bool appConfigListenerInitialized = false;
};

}  // namespace Zarel::Config
