#pragma once

#include "backend/content/IGetContentDelegate.h"
#include "backend/content/RemoteContentIdentifier.h"
#include "backend/content/RemoteContentToken.h"
#include "base/Task.h"
#include "engine/resources/bundles/ContentHash.h"
#include "engine/web/Http.h"

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zarel::Util {

/// Fetches content bundles from the backend and keeps them: it asks "/content" for a token (which URL, version and
/// CRC), downloads the bundle through the engine's bundle cache, and keeps the tokens in "downloadedBundles.json" so
/// that the cache is found again after a restart.
///
/// Fetches of one bucket and content name share one request; every listener hears the outcome once. A fetch whose
/// task is dropped tells its listeners so and frees the name. Without a backend host no request is made: the
/// listeners hear so in the next frame. Main thread, except `GetContentAsync`.
class RemoteBundleManager {
public:
    using Listener = std::shared_ptr<IGetContentDelegate>;
    using TokenPtr = std::shared_ptr<RemoteContentToken>;

    static constexpr char TokenFile[] = "downloadedBundles.json";
    static constexpr float NoTimeLimit = std::numeric_limits<float>::infinity();
    /// The most bytes that a token's answer may have.
    static constexpr std::size_t MaxTokenAnswerSize = 64 << 10;
    static constexpr char AbandonedError[] = "The download was abandoned";

    static RemoteBundleManager& Instance();

    RemoteBundleManager();
    ~RemoteBundleManager();
    RemoteBundleManager(const RemoteBundleManager&) = delete;
    RemoteBundleManager& operator=(const RemoteBundleManager&) = delete;

    /// The backend's host as it was when the manager was made, with the path "/content".
    const std::string& ContentRequestURL() const { return contentRequestURL; }

    /// The bucket of identifiers that name none.
    std::optional<std::string> DefaultBucket;

    /// The stored token itself, so that expiring it is seen here too; null for none.
    TokenPtr GetTokenForContent(const RemoteContentIdentifier& identifier);
    /// Stores the token, records and registers its bundle, and writes the file. A null token forgets the name.
    void SetTokenForContent(TokenPtr token, std::shared_ptr<Motor::Bundle> bundle, const std::string& bucketName,
                            const std::string& contentName);
    /// Forgets the token, and unloads and unregisters what was loaded with it.
    void RemoveToken(const RemoteContentToken& token, bool unloadAllLoadedObjects);
    /// Also evicts that version from the bundle cache.
    void Delete(const RemoteContentToken& token, bool unloadAllLoadedObjects);
    void Refresh(const RemoteContentToken& token) { RemoveToken(token, true); }

    bool IsCached(const RemoteContentToken* token, const Motor::ContentHash& hash) const;
    bool IsCached(const RemoteContentIdentifier& identifier);
    static Motor::ContentHash GetHashForIdentifier(const RemoteContentIdentifier& identifier);
    /// Marks the cached bundle as used now, so that the cache keeps it longer.
    void Use(const RemoteContentIdentifier& identifier);

    void Unload(const RemoteContentToken& token, bool unloadAllLoadedObjects);
    void UnloadAll(bool unloadAllLoadedObjects);
    /// Whether a bundle loaded with that token is at hand.
    std::shared_ptr<Motor::Bundle> LoadedBundle(const RemoteContentToken& token) const;

    /// Starts the fetch at once on the main thread; from another it is handed there.
    void GetContentAsync(RemoteContentIdentifier identifier, Listener callback, float timeout);
    /// A token first, unless a fresh one is stored, then the bundle. `timeout` is in seconds of game time for the
    /// token and the longest stall of the download.
    Base::Task GetContentCoroutine(RemoteContentIdentifier identifier, Listener listener, float timeout);
    Base::Task DownloadBundle(RemoteContentIdentifier identifier, TokenPtr token, Listener listener, float timeout);
    /// Asks for the current token and forgets the stored one when it changed. It reports nothing.
    Base::Task RedownloadToken(TokenPtr token, std::optional<std::string> bucketName,
                               std::optional<std::string> contentName, float timeout);
    void RecheckTokenForContent(const RemoteContentIdentifier& identifier);

    /// True when the caller is to run the fetch, false when one under way will answer this listener too.
    bool RegisterListener(const std::string& key, const Listener& callback);
    /// Calls each listener in turn, each guarded; with `removeWhenDone` the list is taken out first, so that a
    /// listener may ask again.
    void CallAllListeners(const std::string& key, const std::function<void(IGetContentDelegate&)>& action,
                          bool removeWhenDone);

    /// The token request, not yet sent.
    Motor::HttpRequest BeginTokenDownload(const std::string& bucketName, const std::string& contentName) const;

private:
    class FetchGuard;

    /// The bucket and the content name, or none if either is empty.
    std::optional<std::pair<std::string, std::string>> NamesOf(const RemoteContentIdentifier& identifier) const;
    static std::string KeyOf(const std::string& bucket, const std::string& content) { return bucket + " " + content; }
    void Fail(const std::string& key, const std::string& error);
    std::map<std::string, TokenPtr>& Tokens();
    void ReadTokens();
    void WriteTokens() const;

    std::string contentRequestURL;
    std::optional<std::map<std::string, TokenPtr>> tokens;
    std::unordered_map<RemoteContentToken, std::shared_ptr<Motor::Bundle>> loadedBundles;
    std::map<std::string, std::vector<Listener>> downloadListeners;
};

}  // namespace Zarel::Util
