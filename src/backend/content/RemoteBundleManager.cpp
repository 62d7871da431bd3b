/*
 * Turns a content name into a loaded bundle. `GetContentAsync` moves to the main thread and starts
 * `GetContentCoroutine`, which takes the stored token or requests a new one and hands it to
 * `DownloadBundle`; that loads the bundle, records it through `SetTokenForContent` and answers the
 * listeners. An entry in `downloadListeners` marks a name as being fetched, and the final answer
 * takes it out. Whoever ends a fetch must therefore answer through `CallAllListeners` or `Fail`,
 * or later requests for that name would join a fetch that no longer runs.
 */
#include "backend/content/RemoteBundleManager.h"

#include "backend/Ondrel.h"
#include "backend/transport/OndrelRequest.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "base/text/Numbers.h"
#include "content/PrefabLoader.h"
#include "content/bundles/AssetBundleLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/resources/bundles/BundleCache.h"
#include "engine/resources/bundles/BundleRequest.h"
#include "engine/web/WebRequest.h"
#include "foundation/system/SaveUtil.h"
#include "foundation/threading/ThreadingUtil.h"

#include <algorithm>

namespace Zarel::Util {
namespace {

std::filesystem::path TokenPath() {
    return SaveUtil::PersistentDataPath() / RemoteBundleManager::TokenFile;
}

// Lookups, downloads and use marks build their cache key here from the same three parts, so a
// bundle stored under one hash or version is not found under another.
Motor::BundleKey KeyFor(const RemoteContentToken& token, const Motor::ContentHash& hash) {
    return {.Url = token.URL, .Hash = hash, .Version = token.version};
}

/// The size that the download's answer declares, once its body is arriving: none without one, or with a length that
/// is negative or beyond 32 bits.
std::optional<std::int32_t> DeclaredSize(const Motor::BundleRequest& request) {
    const std::optional<std::string> length = request.ResponseHeader("Content-Length");
    const std::optional<std::int32_t> size = length ? Base::TryParse<std::int32_t>(*length) : std::nullopt;
    return size && *size >= 0 ? size : std::nullopt;
}

}  // namespace

/// Held by the fetch that runs for a name: if its task is dropped before it answered, its listeners hear so and the
/// name is free again.
class RemoteBundleManager::FetchGuard {
public:
    FetchGuard(RemoteBundleManager& manager, std::string key) : manager(manager), key(std::move(key)) {}
    ~FetchGuard() {
        // An exception that leaves a destructor ends the program, so the listeners are called
        // inside the log's guard.
        if (armed)
            Motor::Log::Guard([this] { manager.Fail(key, AbandonedError); });
    }
    FetchGuard(const FetchGuard&) = delete;
    FetchGuard& operator=(const FetchGuard&) = delete;

    void Disarm() { armed = false; }

private:
    // A reference, so the manager must outlive each task that still holds an armed guard.
    RemoteBundleManager& manager;
    std::string key;
    bool armed = true;
};

RemoteBundleManager& RemoteBundleManager::Instance() {
    return Base::Services::Get<RemoteBundleManager>();
}

RemoteBundleManager::RemoteBundleManager() : contentRequestURL("https://" + Ondrel::Ondrel::HostName() + "/content") {}

RemoteBundleManager::~RemoteBundleManager() = default;

std::optional<std::pair<std::string, std::string>>
RemoteBundleManager::NamesOf(const RemoteContentIdentifier& identifier) const {
    // The default stands in for a missing bucket, not for an empty one: an identifier whose bucket
    // is "" yields no names even when a default is set.
    const std::optional<std::string>& bucket = identifier.BucketName ? identifier.BucketName : DefaultBucket;
    if (!bucket || bucket->empty() || !identifier.HasContent())
        return std::nullopt;
    return std::pair(*bucket, *identifier.ContentName);
}

// The file is read at the first use; after that the map in memory is what counts, and each change
// is written back from it.
std::map<std::string, RemoteBundleManager::TokenPtr>& RemoteBundleManager::Tokens() {
    if (!tokens)
        ReadTokens();
    return *tokens;
}

void RemoteBundleManager::ReadTokens() {
    // The map exists before the file is read, so a missing or unreadable file leaves an empty map
    // and is not read again at each call.
    tokens.emplace();
    try {
        const std::optional<Base::Bytes> bytes = Base::ReadFileIfExists(TokenPath());
        if (!bytes)
            return;
        const std::optional<JSONObject> file = JSONObject::Parse(Base::AsText(*bytes));
        if (!file)
            return;
        for (const auto& [key, value] : *file) {
            std::string error;
            // An entry that gives no token is skipped, and the others are kept.
            if (std::optional<RemoteContentToken> token =
                    RemoteContentToken::GenerateToken(value.Obj(), error, {}, true))
                (*tokens)[key] = std::make_shared<RemoteContentToken>(std::move(*token));
        }
    } catch (const std::exception& failure) {
        Motor::Log::Error(std::string("Error reading remote bundle token file: ") + failure.what());
        // Entries read before the exception go too, so a file that fails half way counts as empty.
        tokens->clear();
    }
}

void RemoteBundleManager::WriteTokens() const {
    // Without this check, a write before the first read would replace the stored tokens with an
    // empty list.
    if (!tokens)
        return;
    JSONObject file;
    for (const auto& [key, token] : *tokens)
        file.Add(key, token->ToJSON());
    // The file only spares requests at the next start: a fetch that could not write it still has its bundle, and its
    // listeners must still hear so.
    try {
        SaveUtil::WriteAllBytes(TokenPath(), Base::ToBytes(file.ToString()));
    } catch (const std::exception& failure) {
        Motor::Log::Error(std::string("Could not write the remote bundle token file: ") + failure.what());
    }
}

RemoteBundleManager::TokenPtr RemoteBundleManager::GetTokenForContent(const RemoteContentIdentifier& identifier) {
    if (!identifier.HasContent())
        return nullptr;
    // With neither a bucket nor a default, the key starts with a space, as in " intro". No fetch
    // stores a token under such a key, because `NamesOf` refuses an empty bucket.
    const std::string bucket = identifier.BucketName ? *identifier.BucketName : DefaultBucket.value_or("");
    const auto& known = Tokens();
    const auto found = known.find(KeyOf(bucket, *identifier.ContentName));
    return found == known.end() ? nullptr : found->second;
}

void RemoteBundleManager::SetTokenForContent(TokenPtr token, std::shared_ptr<Motor::Bundle> bundle,
                                             const std::string& bucketName, const std::string& contentName) {
    auto& known = Tokens();
    const std::string key = KeyOf(bucketName, contentName);
    // Forgetting a name leaves `loadedBundles` as it is, and the file is written only if there was
    // an entry to erase.
    if (!token) {
        if (known.erase(key) > 0)
            WriteTokens();
        return;
    }
    known[key] = token;
    if (bundle) {
        // This copy must come before the next line, which moves the pointer away.
        loadedBundles[*token] = bundle;
        PrefabLoader::AddAssetBundle(std::move(bundle));
    }
    WriteTokens();
}

// The token is read again after its map entry is erased, so the caller must hold a pointer of its
// own and not rely on the map's. `GetContentCoroutine` and `RedownloadToken` do so with their
// `TokenPtr`.
void RemoteBundleManager::RemoveToken(const RemoteContentToken& token, bool unloadAllLoadedObjects) {
    auto& known = Tokens();
    if (const auto found = std::ranges::find_if(known, [&token](const auto& entry) { return *entry.second == token; });
        found != known.end())
        known.erase(found);
    WriteTokens();
    // Dropped as well as unloaded, so that no unloaded bundle stays registered.
    Unload(token, unloadAllLoadedObjects);
}

void RemoteBundleManager::Delete(const RemoteContentToken& token, bool unloadAllLoadedObjects) {
    Motor::BundleCache::Instance().Remove(KeyFor(token, {}));
    RemoveToken(token, unloadAllLoadedObjects);
}

// An expired token counts as not cached even if its bundle is still in the cache, since a fetch
// would have to ask for a new token first.
bool RemoteBundleManager::IsCached(const RemoteContentToken* token, const Motor::ContentHash& hash) const {
    return token && !token->IsExpired() && Motor::BundleCache::Instance().Contains(KeyFor(*token, hash));
}

bool RemoteBundleManager::IsCached(const RemoteContentIdentifier& identifier) {
    return IsCached(GetTokenForContent(identifier).get(), GetHashForIdentifier(identifier));
}

Motor::ContentHash RemoteBundleManager::GetHashForIdentifier(const RemoteContentIdentifier& identifier) {
    return identifier.BundleName ? AssetBundleLoader::GetAssetBundleHash(*identifier.BundleName) : Motor::ContentHash();
}

void RemoteBundleManager::Use(const RemoteContentIdentifier& identifier) {
    if (const TokenPtr token = GetTokenForContent(identifier))
        Motor::BundleCache::Instance().MarkUsed(KeyFor(*token, GetHashForIdentifier(identifier)));
}

void RemoteBundleManager::Unload(const RemoteContentToken& token, bool unloadAllLoadedObjects) {
    const auto found = loadedBundles.find(token);
    if (found == loadedBundles.end())
        return;
    // The copy keeps the bundle alive once its map entry is gone, as it is still needed for
    // unloading and unregistering.
    const std::shared_ptr<Motor::Bundle> bundle = found->second;
    loadedBundles.erase(found);
    bundle->Unload(unloadAllLoadedObjects);
    PrefabLoader::RemoveAssetBundle(bundle);
}

void RemoteBundleManager::UnloadAll(bool unloadAllLoadedObjects) {
    // The map is emptied before the loop, so whatever the calls below do to `loadedBundles` cannot
    // disturb the iteration.
    for (const auto& [token, bundle] : std::exchange(loadedBundles, {})) {
        bundle->Unload(unloadAllLoadedObjects);
        PrefabLoader::RemoveAssetBundle(bundle);
    }
}

std::shared_ptr<Motor::Bundle> RemoteBundleManager::LoadedBundle(const RemoteContentToken& token) const {
    const auto found = loadedBundles.find(token);
    // A recorded bundle that is no longer loaded gives null, which sends `DownloadBundle` to the
    // cache or the network again.
    return found != loadedBundles.end() && found->second->Loaded() ? found->second : nullptr;
}

void RemoteBundleManager::GetContentAsync(RemoteContentIdentifier identifier, Listener callback, float timeout) {
    ThreadingUtil& threads = ThreadingUtil::Instance();
    // The call is repeated on the main thread, where it passes this test and starts the task. The
    // lambda is mutable so that it can move its captures on.
    if (!threads.IsMainThread())
        return threads.RunOnMotorMainThread(
            [this, identifier = std::move(identifier), callback = std::move(callback), timeout]() mutable {
                GetContentAsync(std::move(identifier), std::move(callback), timeout);
            });
    threads.RunLater(GetContentCoroutine(std::move(identifier), std::move(callback), timeout));
}

// The first listener of a name stands for the fetch itself, so registering it again still gives
// true. A asks and gets true; B joins the list and gets false; when A's fetch goes on to
// `DownloadBundle`, A registers again, is found in front and gets true, so the download proceeds.
// Without that rule the second stage would take itself for a latecomer and stop.
bool RemoteBundleManager::RegisterListener(const std::string& key, const Listener& callback) {
    const auto found = downloadListeners.find(key);
    if (found == downloadListeners.end()) {
        downloadListeners.emplace(key, std::vector{callback});
        return true;
    }
    std::vector<Listener>& listeners = found->second;
    if (const auto known = std::ranges::find(listeners, callback); known != listeners.end())
        return known == listeners.begin();
    listeners.push_back(callback);
    return false;
}

void RemoteBundleManager::CallAllListeners(const std::string& key,
                                           const std::function<void(IGetContentDelegate&)>& action,
                                           bool removeWhenDone) {
    const auto found = downloadListeners.find(key);
    if (found == downloadListeners.end())
        return;
    // Listeners may register others while they are called, which could reallocate the list, so the
    // loop runs over a copy. One that joins during the round is not called in it.
    std::vector<Listener> listeners = found->second;
    if (removeWhenDone)
        downloadListeners.erase(found);
    for (const Listener& listener : listeners)
        Motor::Log::Guard([&] { action(*listener); });
}

void RemoteBundleManager::Fail(const std::string& key, const std::string& error) {
    CallAllListeners(
        key, [&error](IGetContentDelegate& listener) { listener.ContentNotRetrieved(error); }, true);
}

Motor::HttpRequest RemoteBundleManager::BeginTokenDownload(const std::string& bucketName,
                                                           const std::string& contentName) const {
    return Motor::HttpRequest::Form(contentRequestURL, {{"bucketName", bucketName},
                                                        {"contentName", contentName},
                                                        {"screenWidth", std::to_string(Motor::Screen::Width())},
                                                        {"screenHeight", std::to_string(Motor::Screen::Height())},
                                                        {"useHttps", "true"},
                                                        {"platform", "android"}});
}

// The parameters are taken by value because the coroutine goes on after its caller has returned. A
// listener that joins a running fetch ends its own task early and is answered by the other one.
Base::Task RemoteBundleManager::GetContentCoroutine(RemoteContentIdentifier identifier, Listener listener,
                                                    float timeout) {
    if (!listener) {
        Motor::Log::Error("A listener must be provided for fetching a remote asset bundle.");
        co_return;
    }
    const auto names = NamesOf(identifier);
    if (!names) {
        // Nothing is registered yet, so this listener is answered directly.
        listener->ContentNotRetrieved("Empty bucket or content name");
        co_return;
    }
    const std::string key = KeyOf(names->first, names->second);
    if (!RegisterListener(key, listener))
        co_return;
    // From here until `Disarm`, dropping the task fails the name. The guard comes after the
    // registration, so a task that merely joined cannot fail someone else's fetch.
    FetchGuard guard(*this, key);

    TokenPtr token = GetTokenForContent(identifier);
    if (!token || token->IsExpired()) {
        // The host is tested, not the address: curl reads "https:///content" as the host "content".
        if (Ondrel::Ondrel::HostName().empty()) {
            co_yield Base::NextFrame{};
            // Disarmed before the answer, because a listener may ask again from inside it. That
            // registers the name anew, and a guard still armed at the end of this task would fail
            // the new fetch.
            guard.Disarm();
            co_return Fail(key, Ondrel::Util::OndrelRequest::NoHostError);
        }
        const std::shared_ptr<Motor::WebRequest> request =
            Motor::WebRequest::Send(BeginTokenDownload(names->first, names->second));
        while (!request->IsDone()) {
            // What is left of the time goes on to the download as its longest stall: of 30
            // seconds, a token that takes 2 leaves 28. An infinite timeout stays infinite.
            timeout -= Motor::Time::Delta();
            if (timeout < 0)
                break;
            co_yield Base::NextFrame{};
        }
        guard.Disarm();
        // The loop ends on an answer or on the timeout, and the request's own state tells which.
        if (!request->IsDone()) {
            request->Abort();
            co_return Fail(key, "Timeout downloading token for " + identifier.ToString());
        }
        const Motor::HttpResponse& response = request->Response();
        if (!response.Succeeded())
            co_return Fail(key, response.Error);
        // Checked before parsing: an answer of 65536 bytes still passes, one of 65537 does not.
        if (response.Body.size() > MaxTokenAnswerSize)
            co_return Fail(key, "The token's answer is too large");
        std::string error;
        std::optional<RemoteContentToken> fresh = RemoteContentToken::GenerateToken(response.Text(), error);
        if (!fresh)
            co_return Fail(key, error);
        // The new token names other content, so the old version leaves the cache and the records.
        // Passing false asks for objects already loaded from it to be kept.
        if (token && *token != *fresh)
            Delete(*token, false);
        token = std::make_shared<RemoteContentToken>(std::move(*fresh));
    }
    // The download answers the listeners from here on.
    guard.Disarm();
    // The task is a local variable, so it lives in this coroutine's frame while the yield below
    // waits.
    const Base::Task download = DownloadBundle(std::move(identifier), std::move(token), std::move(listener), timeout);
    co_yield download;
}

// This can also be started directly with a token at hand, so it checks its arguments and registers
// the listener itself. A bundle still loaded for the token is reused without a request; both ways
// meet at `SetTokenForContent`.
Base::Task RemoteBundleManager::DownloadBundle(RemoteContentIdentifier identifier, TokenPtr token, Listener listener,
                                               float timeout) {
    const auto names = NamesOf(identifier);
    if (!names || !token || !listener) {
        if (listener)
            listener->ContentNotRetrieved("Empty bucket or content name");
        co_return;
    }
    const std::string key = KeyOf(names->first, names->second);
    if (!RegisterListener(key, listener))
        co_return;
    FetchGuard guard(*this, key);

    std::shared_ptr<Motor::Bundle> bundle = LoadedBundle(*token);
    if (bundle) {
        Use(identifier);
    } else {
        const Motor::ContentHash hash = GetHashForIdentifier(identifier);
        const std::shared_ptr<Motor::BundleRequest> request = Motor::BundleRequest::Download(
            KeyFor(*token, hash), {.Crc = token->hasCRC ? token->crc : 0u, .AllowFile = token->IsLocal()});
        // The token's size is preferred. If that is 0 and the header says 5000, 5000 is reported;
        // without a usable header it stays 0, and a -1 stays -1.
        std::int32_t size = token->contentSize;
        float lastProgress = -1;
        double lastUpdate = Motor::Time::UnscaledNow();
        // Each round reports progress, waits, measures the stall and asks the listeners whether to
        // go on. A request that is done at once still gets one report and skips the wait.
        for (;;) {
            const float progress = request->Progress();
            // The headers come before the body, so a report of progress above 0 always carries the declared size.
            if (size <= 0)
                size = DeclaredSize(*request).value_or(size);
            CallAllListeners(
                key, [&](IGetContentDelegate& each) { each.Progress(progress, size); }, false);
            lastProgress = progress;
            if (!request->IsDone())
                co_yield Base::WaitForSeconds{0.1f};
            // The stall clock restarts only when progress has grown during the wait, so a slow
            // download may take longer than `timeout` in all. With a limit of 30, a download stuck
            // at 0.4 stops once 30 seconds have passed since the last growth was seen. This clock
            // is unscaled, unlike the game time of the token request.
            if (request->Progress() > lastProgress)
                lastUpdate = Motor::Time::UnscaledNow();
            const auto stalled = static_cast<float>(Motor::Time::UnscaledNow() - lastUpdate);
            bool keepOn = !request->IsDone() && stalled < timeout;
            if (keepOn)
                CallAllListeners(
                    key, [&](IGetContentDelegate& each) { keepOn = each.ShouldContinue(stalled) && keepOn; }, false);
            if (!keepOn)
                break;
        }
        guard.Disarm();
        // A listener's refusal also leads here, not just a stall, and is reported with the same
        // message.
        if (!request->IsDone()) {
            request->Abort();
            co_return Fail(key, "Timeout downloading bundle for " + token->ToString());
        }
        // The error is looked at first because it says more than a missing bundle; a request may
        // also end with no error and no bundle.
        if (!request->Error().empty())
            co_return Fail(key, request->Error());
        bundle = request->Result();
        if (!bundle)
            co_return Fail(key, "Response did not contain a valid asset bundle");
    }
    // Recorded before the listeners hear of it, so that one that asks again from its callback
    // finds the token and the loaded bundle.
    SetTokenForContent(token, bundle, names->first, names->second);
    // Needed for the bundle that was already loaded, whose path has not disarmed the guard yet.
    guard.Disarm();
    // The list stays in place for this report, so a listener that joins during it still gets the
    // outcome below.
    CallAllListeners(
        key, [&](IGetContentDelegate& each) { each.Progress(1, token->contentSize); }, false);
    CallAllListeners(
        key, [&](IGetContentDelegate& each) { each.ContentRetrieved(bundle, *token); }, true);
}

// A failed, late or oversized answer leaves the stored token as it was, since nobody waits for the
// result.
Base::Task RemoteBundleManager::RedownloadToken(TokenPtr token, std::optional<std::string> bucketName,
                                                std::optional<std::string> contentName, float timeout) {
    const RemoteContentIdentifier identifier(std::move(bucketName), std::move(contentName));
    const auto names = NamesOf(identifier);
    if (!token || !names || Ondrel::Ondrel::HostName().empty())
        co_return;
    const std::shared_ptr<Motor::WebRequest> request =
        Motor::WebRequest::Send(BeginTokenDownload(names->first, names->second));
    while (!request->IsDone()) {
        timeout -= Motor::Time::Delta();
        if (timeout < 0)
            break;
        co_yield Base::NextFrame{};
    }
    if (!request->IsDone())
        co_return request->Abort();
    const Motor::HttpResponse& response = request->Response();
    if (!response.Succeeded() || response.Body.size() > MaxTokenAnswerSize)
        co_return;
    std::string error;
    const std::optional<RemoteContentToken> fresh = RemoteContentToken::GenerateToken(response.Text(), error);
    // The new token is not stored. The old one is forgotten and its bundle unloaded, so the next
    // fetch of the name asks for a token again. If the stored token was replaced in the meantime,
    // no entry equals the old one and the new entry stays.
    if (fresh && *fresh != *token)
        Refresh(*token);
}

void RemoteBundleManager::RecheckTokenForContent(const RemoteContentIdentifier& identifier) {
    // Without a stored token there is nothing to compare with, so no request is made.
    if (TokenPtr token = GetTokenForContent(identifier))
        ThreadingUtil::Instance().RunLater(
            RedownloadToken(std::move(token), identifier.BucketName, identifier.ContentName, NoTimeLimit));
}

}  // namespace Zarel::Util
