/*
 * Records how a bundle download went and tells its listeners, first through events and then
 * through a notification. The outcome fields are set before anything is raised, so handlers can
 * read them from the delegate. Cancelling only sets a flag, which shows when `ShouldContinue` is
 * next asked.
 */
#include "backend/content/GetContentSimpleDelegate.h"

#include "foundation/notifications/NotificationCenter.h"

namespace Zarel::Util {

void GetContentSimpleDelegate::ContentRetrieved(const std::shared_ptr<Motor::Bundle>& bundle,
                                                const RemoteContentToken& cacheToken) {
    DownloadedBundle = bundle;
    Token = cacheToken;
    Finish(OnContentRetrieved, ContentRetrievedNotification);
}

void GetContentSimpleDelegate::ContentNotRetrieved(const std::string& error) {
    Error = error;
    Finish(OnContentNotRetrieved, ContentNotRetrievedNotification);
}

void GetContentSimpleDelegate::Progress(float percent, std::int32_t totalSizeInBytes) {
    TotalSizeInBytes = totalSizeInBytes;
    PercentComplete = percent;
    Raise(OnProgress);
}

bool GetContentSimpleDelegate::ShouldContinue(float /*timeSinceLastUpdate*/) {
    return !Canceled;
}

void GetContentSimpleDelegate::Raise(const RetrievalEvent& event) {
    event(*this, RetrievalEventArgs{this});
}

// Handlers of all three events are dropped, whichever way the download ended, so a delegate used
// again needs them added anew.
void GetContentSimpleDelegate::Finish(const RetrievalEvent& event, std::string_view notification) {
    Raise(event);
    OnContentRetrieved.Clear();
    OnContentNotRetrieved.Clear();
    OnProgress.Clear();
    NotificationCenter::DefaultCenter().PostNotification(notification, this);
}

// The order of the tests decides when several hold: a bundle that arrives after `Cancel` gives
// `Success`, not `Canceled`.
LevelDownloadStatus LevelDownloadDelegate::Status() const {
    if (Disallowed)
        return LevelDownloadStatus::NotDownloading;
    if (DownloadedBundle)
        return LevelDownloadStatus::Success;
    if (Error && !Error->empty())
        return LevelDownloadStatus::Failed;
    if (Canceled)
        return LevelDownloadStatus::Canceled;
    // `Downloading` shows only once `Progress` has reported a size above 0.
    return TotalSizeInBytes > 0 ? LevelDownloadStatus::Downloading : LevelDownloadStatus::NotStarted;
}

}  // namespace Zarel::Util
