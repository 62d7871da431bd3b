#pragma once

#include "backend/content/GetContentSimpleDelegate.h"
#include "backend/content/RemoteContentIdentifier.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Zarel::Util {

enum class LevelDownloadAllowance { Never = 0, WifiOnly = 1, Always = 2 };

/// What the level download manager needs apart from the type of its levels.
namespace LevelDownloads {

/// The longest stall of a remote level's download, in seconds.
inline constexpr float GetContentTimeout = 30;

/// The file names, in lower case and without their extensions, of the scenes (or else the templates) of the
/// registered bundles.
std::set<std::string> LoadedLevelNames(bool levelsAreScenes);
/// Whether policy lets a download start now.
bool MayDownload(LevelDownloadAllowance allowance, const RemoteContentIdentifier& identifier);
void LoadRemote(const RemoteContentIdentifier& identifier, std::shared_ptr<IGetContentDelegate> callback);
/// A bundle that does not load is not retrieved.
void LoadLocalDeferredLevel(const std::string& assetBundleName, std::shared_ptr<IGetContentDelegate> callback);
std::string LowerCase(std::string_view text);

}  // namespace LevelDownloads

/// The base of games whose levels may live in bundles: in the app, in a local bundle loaded on demand, or on the
/// backend. Requests for one content name share one delegate. Main thread.
template <class TLevel>
class LevelDownloadManager {
public:
    using Delegate = std::shared_ptr<LevelDownloadDelegate>;

    static constexpr float GetContentTimeout = LevelDownloads::GetContentTimeout;

    LevelDownloadManager() = default;
    virtual ~LevelDownloadManager() = default;
    LevelDownloadManager(const LevelDownloadManager&) = delete;
    LevelDownloadManager& operator=(const LevelDownloadManager&) = delete;

    std::set<std::string> LoadedLevels;
    std::map<std::string, Delegate> Downloaders;

    /// Names are compared in lower case, as the bundles' files are listed.
    bool IsLevelReady(const TLevel& level) {
        if (IsLocal(level))
            return true;
        const std::string name = LevelDownloads::LowerCase(LevelIdentifyingAsset(level));
        if (LoadedLevels.contains(name))
            return true;
        LoadedLevels.merge(LevelDownloads::LoadedLevelNames(LevelsAreScenes()));
        return LoadedLevels.contains(name);
    }

    /// None when the level is ready; otherwise the delegate that reports its preparation.
    Delegate EnsureLevelReady(const TLevel& level, LevelDownloadAllowance allowance) {
        if (IsLevelReady(level))
            return nullptr;
        const std::string content = ContentName(level);
        if (const auto running = Downloaders.find(content); running != Downloaders.end())
            return running->second;

        auto delegate = std::make_shared<LevelDownloadDelegate>();
        // The delegate may end after the manager is gone: it then has nothing to forget.
        const auto forget = [this, alive = std::weak_ptr(lifetime), content](GetContentSimpleDelegate&,
                                                                             const RetrievalEventArgs&) {
            if (alive.lock())
                Downloaders.erase(content);
        };
        delegate->OnContentRetrieved += forget;
        delegate->OnContentNotRetrieved += forget;
        Downloaders[content] = delegate;

        if (IsLocalDeferred(level)) {
            LevelDownloads::LoadLocalDeferredLevel(BundleName(level), delegate);
        } else if (const RemoteContentIdentifier identifier(std::nullopt, content, BundleName(level));
                   LevelDownloads::MayDownload(allowance, identifier)) {
            LevelDownloads::LoadRemote(identifier, delegate);
        } else {
            delegate->Disallowed = true;
            delegate->ContentNotRetrieved({});
        }
        return delegate;
    }

    void RecheckAllLevels() { LoadedLevels.clear(); }

protected:
    virtual bool IsLocal(const TLevel& level) const = 0;
    virtual bool IsLocalDeferred(const TLevel& level) const = 0;
    virtual std::string LevelIdentifyingAsset(const TLevel& level) const = 0;
    virtual std::string BundleName(const TLevel& level) const = 0;
    virtual std::string ContentName(const TLevel& level) const = 0;
    virtual bool LevelsAreScenes() const = 0;

private:
    std::shared_ptr<int> lifetime = std::make_shared<int>();
};

}  // namespace Zarel::Util
