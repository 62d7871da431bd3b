/*
 * Turns raw bytes from the cache, the built-in resources or a download into the one installed
 * configuration. Bytes from these sources pass through `LoadRootObject`, which unpacks, verifies,
 * decodes and filters them; then the creator builds a file and `Install` puts it in force.
 * `Initialize` also starts to follow the backend, whose announcements lead by way of the main
 * thread to a revision check and perhaps a `DownloadFile` task. The installed pointer is the state
 * they share: it decides whether a download is needed and whether the error message comes back.
 */
#include "config/loading/UntypedConfigurationFileLoader.h"

#include "base/Errors.h"
#include "base/io/Files.h"
#include "base/text/Format.h"
#include "base/text/Text.h"
#include "base/text/Url.h"
#include "config/ConfigurationHooks.h"
#include "config/loading/Compatibility.h"
#include "config/readers/SHA512ConfigurationFileValidator.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebRequest.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/system/ApplicationUtils.h"
#include "foundation/threading/ThreadingUtil.h"
#include "ui/dialogs/GUIDialog.h"

namespace Zarel::Config {
namespace {

namespace Dict = Util::DictionaryExtensions;

/// A message box on an object of its own, which goes when the box is closed.
void ShowDialog(const std::string& message, const std::string& title, const std::string& ok,
                const std::optional<std::string>& cancel, Base::Delegate<void(bool)> onClose) {
    Motor::SceneObject& holder = Motor::SceneObject::Create(title);
    // The message may come back as the box closes; a scene load must not end both at once, again and again.
    holder.SurviveSceneLoads();
    Util::GUIDialog::ShowDialog(
        holder, message, title, ok, cancel,
        [object = Motor::Ref<Motor::SceneObject>(holder), onClose](Util::GUIDialog::Result how) {
            if (object)
                object->Destroy();
            // The callback may open the next box at once, so the old holder is told to go first.
            // Every way of closing but Yes counts as false.
            if (onClose)
                onClose(how == Util::GUIDialog::Result::Yes);
        });
}

}  // namespace

// An empty displayer is replaced here, so `displayMessage` can be called later without a test. The
// reader gets no such default and must not be null.
UntypedConfigurationFileLoader::UntypedConfigurationFileLoader(std::string fileName,
                                                               std::unique_ptr<IConfigurationFileReader> reader,
                                                               std::string defaultURL, std::string testURL,
                                                               Creator creator, MessageDisplayer messageDisplayer)
    : FileName(std::move(fileName)), DefaultURL(std::move(defaultURL)), TestURL(std::move(testURL)),
      create(std::move(creator)),
      displayMessage(messageDisplayer ? std::move(messageDisplayer) : MessageDisplayer(&ShowDialog)),
      reader(std::move(reader)), validator(std::make_unique<SHA512ConfigurationFileValidator>()) {}

// With the file name "game", a JSON reader gives "game.json" and a gzipped one "game.json.gz".
std::filesystem::path UntypedConfigurationFileLoader::CachedConfigPath() const {
    return Util::ApplicationUtils::PersistentDataPath() / FullFileName();
}

void UntypedConfigurationFileLoader::Initialize() {
    Base::DictionaryPtr root = LoadRootObject(ReadCachedFile());
    if (!root) {
        // The cache may be missing, badly signed or made for other app versions. It is deleted so
        // that the next start does not try it again.
        DeleteCachedFile();
        root = LoadRootObject(ReadBuiltinFile());
    }
    if (root) {
        Install(create(root));
    } else {
        Motor::Log::Error("No valid " + FileName + ". This is a very serious error!");
        DisplayErrorMessageUntilConfigurationFileLoads();
    }
    // A second call loads the file afresh but must not add a second observer.
    if (!appConfigListenerInitialized) {
        appConfigListenerInitialized = true;
        FollowBackend();
        // An announcement made before the observer was added would be missed, so one check is made
        // directly. It comes after the installation, so that a revision already at hand is not
        // fetched again.
        CheckRevisionAndDownloadNewConfigIfNecessary(false);
    }
}

void UntypedConfigurationFileLoader::Install(std::shared_ptr<ConfigurationFile> file) {
    if (!Util::ThreadingUtil::Instance().IsMainThread())
        throw Base::InvalidOperationError("Don't do this on a background thread. It isn't safe.");
    // Compares pointers, not contents: an equal file built anew is still swapped in, while the
    // same object is not unloaded and loaded again.
    if (file == installed)
        return;
    // The old file unloads while it is still the installed one. The new one is made current before
    // its `Load` and the notification, so that observers who ask for the instance get the new
    // file.
    if (installed)
        installed->Unload();
    installed = std::move(file);
    ConfigurationFile::SetInstance(installed);
    if (installed) {
        installed->Load();
        Util::NotificationCenter::DefaultCenter().PostNotification(LoadedNotification, installed);
    }
}

void UntypedConfigurationFileLoader::FollowBackend() {
    const Util::ObjectIdentity client = ConfigurationHooks::Instance().BackendClient();
    // The client may announce from its own thread. This handler touches nothing of the loader there, and what it
    // queues is skipped once the loader has gone.
    const Base::Action check{this, [this] { CheckRevisionAndDownloadNewConfigIfNecessary(false); }};
    Util::ThreadingUtil& threading = Util::ThreadingUtil::Instance();
    Util::NotificationCenter::DefaultCenter().AddObserver(
        this,
        [check, &threading](const Util::Notification&) {
            threading.RunOnMotorMainThread(check, Util::ThreadingUtil::Completion::DontWait);
        },
        ConfigurationHooks::BackendLoadedNotification, client);
}

void UntypedConfigurationFileLoader::CheckRevisionAndDownloadNewConfigIfNecessary(bool downloadEvenIfNotNecessary) {
    ConfigurationHooks& hooks = ConfigurationHooks::Instance();
    if (!hooks.BackendClient())
        return;
    const Base::DictionaryPtr app = hooks.AppDictionary();
    const Base::Variant* found = app ? app->Find(FileName) : nullptr;
    const Base::DictionaryPtr entry = found ? found->AsDictionary() : nullptr;
    const int revision = Dict::Get<int>(entry, "revision");
    // With revision 12 installed, an entry that names 11 or 12 ends here, and 13 goes on. With
    // nothing installed, no revision counts as present.
    if (!downloadEvenIfNotNecessary && HasRevision(revision))
        return;
    std::optional<std::string> url = Dict::TryGetValue<std::string>(entry, "url");
    // The entry's own address is used as it stands. Otherwise a default that ends in "{0}.json"
    // ends in "13.json" for revision 13.
    if (!url)
        url = Base::Format(DefaultURL, revision);
    Util::ThreadingUtil::Instance().RunLater(DownloadFile(this, revision, std::move(*url), downloadEvenIfNotNecessary));
}

// Works without a backend client. The file must still pass the signature and compatibility checks,
// and it replaces the cache, so the next start finds it too.
void UntypedConfigurationFileLoader::DownloadTestData(int revision, bool useTestURL) {
    std::string url = Base::Format(useTestURL ? TestURL : DefaultURL, revision);
    Util::ThreadingUtil::Instance().RunLater(DownloadFile(this, revision, std::move(url), true));
}

// The task outlives the call that made it, so it holds its arguments by value and the loader by a
// reference that can be tested after the wait.
Base::Task UntypedConfigurationFileLoader::DownloadFile(Base::Ref<UntypedConfigurationFileLoader> loader, int revision,
                                                        std::string url, bool forceLoad) {
    url = Base::Replace(url, " ", "+");
    // The address may come from the backend, so nothing but the web is asked, and never a host left empty.
    if (!Base::IsHttpUrl(url)) {
        Motor::Log::Warning("Not downloading " + loader->FileName + " from " + url + ": not an http or https address");
        co_return;
    }
    const std::shared_ptr<Motor::WebRequest> download = Motor::WebRequest::Get(url);
    co_yield download;
    const Motor::HttpResponse& response = download->Response();
    // A failed download is not retried: the backend's next announcement checks again.
    if (!loader || !response.Succeeded())
        co_return;
    // Two announcements may each have started a download of revision 13. The one that ends second
    // finds 13 installed and stops here.
    if (!forceLoad && loader->HasRevision(revision))
        co_return;
    std::shared_ptr<ConfigurationFile> file = loader->LoadConfigurationFile(response.Body);
    if (!file)
        co_return;
    // Only a body that proved valid replaces the cache. It is stored as received, signature
    // included, because the next start verifies it again.
    loader->UpdateCachedFile(response.Body);
    loader->Install(std::move(file));
}

void UntypedConfigurationFileLoader::ReloadBuiltinConfig() {
    if (std::shared_ptr<ConfigurationFile> file = LoadConfigurationFile(ReadBuiltinFile())) {
        Install(std::move(file));
        // The cache goes only once the built-in copy is in force, so a bad built-in copy does not
        // cost the player a good cache.
        DeleteCachedFile();
    }
}

// Leaves the cache alone, so the data lasts until the next start at most. Later checks compare
// against the revision of this data, and after null they fetch whatever the backend names.
void UntypedConfigurationFileLoader::LoadCustomData(const Base::DictionaryPtr& data) {
    Install(data ? create(data) : nullptr);
}

Base::DictionaryPtr UntypedConfigurationFileLoader::LoadRootObject(std::optional<Base::Bytes> rawData) {
    if (!rawData)
        return nullptr;
    // The result may be unpacked and so differ from the input; the signature's position counts in
    // these bytes.
    const std::optional<IConfigurationFileReader::SignedData> data = reader->GetData(std::move(*rawData), *validator);
    // The signature is checked before anything is decoded, so the parser gets no unsigned data.
    if (!data || !validator->Validate(*reader, data->Data, data->SignatureStart))
        return nullptr;
    Base::DictionaryPtr root;
    try {
        root = reader->ReadDictionary(data->Data);
        if (!root)
            return nullptr;
        // Only a text is a rule, at the root as in every dictionary below it.
        if (!Compatibility::IsCompatible(*root)) {
            Motor::Log::Warning("Configuration file compatibility check failed: " +
                                *root->Find(Compatibility::Key)->AsText());
            return nullptr;
        }
        // A tree that is too deep raises an error here, which is why the call stands inside the
        // `try`.
        Compatibility::RemoveIncompatibleDictionaries(*root);
    } catch (const Base::Error& error) {
        // Only a file that we signed ourselves gets this far.
        Motor::Log::Error("The signed " + FileName + " cannot be read: " + Base::ErrorText(error));
        return nullptr;
    }
    return root;
}

std::shared_ptr<ConfigurationFile>
UntypedConfigurationFileLoader::LoadConfigurationFile(std::optional<Base::Bytes> data) {
    const Base::DictionaryPtr root = LoadRootObject(std::move(data));
    // Runs outside the `try` of `LoadRootObject`, so what the creator raises reaches the caller.
    return root ? create(root) : nullptr;
}

std::optional<Base::Bytes> UntypedConfigurationFileLoader::ReadBuiltinFile() const {
    return Motor::Resources::Store().ReadFile(FullFileName());
}

std::optional<Base::Bytes> UntypedConfigurationFileLoader::ReadCachedFile() const {
    try {
        return Base::ReadFileIfExists(CachedConfigPath());
    } catch (const Base::IOError& error) {
        Motor::Log::Warning(Base::ErrorText(error));
        // An unreadable cache counts as a missing one, and `Initialize` falls back to the built-in
        // copy.
        return std::nullopt;
    }
}

// The atomic write keeps a crash from leaving half a file. A failure is only logged, as the new
// file can be installed without a cache.
void UntypedConfigurationFileLoader::UpdateCachedFile(Base::ByteView data) const {
    try {
        Base::WriteFileAtomically(CachedConfigPath(), data);
    } catch (const Base::IOError& error) {
        Motor::Log::Info("Error caching " + FileName + " file: " + Base::ErrorText(error));
    }
}

void UntypedConfigurationFileLoader::DeleteCachedFile() const {
    try {
        Base::DeleteFile(CachedConfigPath());
    } catch (const Base::IOError& error) {
        Motor::Log::Warning(Base::ErrorText(error));
    }
}

// Each closing of the box calls this again, until a file is installed. A displayer must therefore
// call `onClose` after it has returned, or this would recurse without end.
void UntypedConfigurationFileLoader::DisplayErrorMessageUntilConfigurationFileLoads() {
    if (installed)
        return;
    displayMessage("Critical error. Connect to the internet and try again.", "No Game Data", "OK", std::nullopt,
                   {this, [this](bool) { DisplayErrorMessageUntilConfigurationFileLoads(); }});
}

}  // namespace Zarel::Config
