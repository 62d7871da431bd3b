#pragma once

#include "backend/content/IGetContentDelegate.h"
#include "backend/content/RemoteContentToken.h"
#include "base/Event.h"
#include "base/Ref.h"

#include <optional>

namespace Zarel::Util {

class GetContentSimpleDelegate;

struct RetrievalEventArgs {
    GetContentSimpleDelegate* Downloader = nullptr;
};

/// A listener that keeps the outcome, raises events and, at the end, posts "GetContentRetrieved" or
/// "GetContentNotRetrieved" with itself as the sender. Main thread.
class GetContentSimpleDelegate : public IGetContentDelegate, public Base::Trackable {
public:
    using RetrievalEvent = Base::Event<GetContentSimpleDelegate&, const RetrievalEventArgs&>;

    static constexpr char ContentRetrievedNotification[] = "GetContentRetrieved";
    static constexpr char ContentNotRetrievedNotification[] = "GetContentNotRetrieved";

    void ContentRetrieved(const std::shared_ptr<Motor::Bundle>& bundle, const RemoteContentToken& cacheToken) override;
    void ContentNotRetrieved(const std::string& error) override;
    void Progress(float percent, std::int32_t totalSizeInBytes) override;
    bool ShouldContinue(float timeSinceLastUpdate) override;

    void Cancel() { Canceled = true; }

    std::shared_ptr<Motor::Bundle> DownloadedBundle;
    std::optional<RemoteContentToken> Token;
    std::optional<std::string> Error;
    float PercentComplete = 0;
    std::int32_t TotalSizeInBytes = 0;
    bool Canceled = false;

    RetrievalEvent OnContentRetrieved;
    RetrievalEvent OnContentNotRetrieved;
    RetrievalEvent OnProgress;

private:
    void Raise(const RetrievalEvent& event);
    /// The handlers hear the end once, and then the notification goes out.
    void Finish(const RetrievalEvent& event, std::string_view notification);
};

enum class LevelDownloadStatus {
    NotStarted = 0,
    Downloading = 1,
    Canceled = 2,
    Success = 3,
    Failed = 4,
    NotDownloading = 5
};

/// What a level's preparation is doing.
class LevelDownloadDelegate : public GetContentSimpleDelegate {
public:
    bool Disallowed = false;  ///< The download policy refused it.

    LevelDownloadStatus Status() const;
};

}  // namespace Zarel::Util
