/*
 * Ties a list record to its content bundle through a token held by the `RemoteBundleManager`
 * instance. The constructor looks up the token for the record's `RCI`, and a download wraps the
 * caller's delegate in a proxy that looks it up again once the bundle has arrived. Merging lets a
 * new record take over the token of an old one.
 */
#include "backend/content/ContentListItem.h"

#include "backend/content/RemoteBundleManager.h"

namespace Zarel::Ondrel {

using ::Zarel::Util::RemoteBundleManager;

/// Keeps the token that a download actually used on the record, and asks the caller nothing about stalls.
class ContentListItem::GetContentDelegateProxy final : public ::Zarel::Util::IGetContentDelegate {
public:
    GetContentDelegateProxy(std::weak_ptr<ContentListItem> parent, std::shared_ptr<IGetContentDelegate> target)
        : parent(std::move(parent)), target(std::move(target)) {}

    void ContentRetrieved(const std::shared_ptr<Motor::Bundle>& bundle,
                          const ::Zarel::Util::RemoteContentToken& cacheToken) override {
        // The stored token is the one that was used.
        if (const std::shared_ptr<ContentListItem> record = parent.lock())
            record->BundleToken = RemoteBundleManager::Instance().GetTokenForContent(record->RCI);
        // The target may be null: the record's token is refreshed all the same, and the outcome is
        // passed to no one.
        if (target)
            target->ContentRetrieved(bundle, cacheToken);
    }
    void ContentNotRetrieved(const std::string& error) override {
        if (target)
            target->ContentNotRetrieved(error);
    }
    void Progress(float percent, std::int32_t totalSizeInBytes) override {
        if (target)
            target->Progress(percent, totalSizeInBytes);
    }
    bool ShouldContinue(float /*timeSinceLastUpdate*/) override { return true; }

private:
    std::weak_ptr<ContentListItem> parent;  ///< A list may drop its record while the download runs.
    std::shared_ptr<IGetContentDelegate> target;
};

// `RCI` must stay declared before `BundleToken`, because members are initialized in declaration
// order and the lookup reads it.
ContentListItem::ContentListItem(const ::Zarel::Util::JSONObject& obj)
    : RCI(obj), BundleToken(RemoteBundleManager::Instance().GetTokenForContent(RCI)) {}

bool ContentListItem::IsContentDownloaded() const {
    return RemoteBundleManager::Instance().IsCached(RCI);
}

// This is a plain function that returns the manager's task, so the token is tested when it is
// called, not when the task is started.
Base::Task ContentListItem::DownloadContent(std::shared_ptr<::Zarel::Util::IGetContentDelegate> downloadDelegate,
                                            float timeout) {
    // `weak_from_this` is empty unless a `shared_ptr` owns the record, and then the token used
    // would not be kept on it.
    auto proxy = std::make_shared<GetContentDelegateProxy>(weak_from_this(), std::move(downloadDelegate));
    RemoteBundleManager& manager = RemoteBundleManager::Instance();
    if (!BundleToken || BundleToken->IsExpired())
        return manager.GetContentCoroutine(RCI, std::move(proxy), timeout);
    return manager.DownloadBundle(RCI, BundleToken, std::move(proxy), timeout);
}

// When the contents differ, this record keeps the token it already has.
void ContentListItem::MergeWith(const ContentListItem& other) {
    if (RCI == other.RCI)
        BundleToken = other.BundleToken;
}

::Zarel::Util::JSONObject ContentListItem::ToJSON(std::optional<::Zarel::Util::JSONObject> obj) const {
    return RCI.ToJSON(std::move(obj));
}

}  // namespace Zarel::Ondrel
