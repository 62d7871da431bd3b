#pragma once

#include "backend/content/ContentListDownloader.h"
#include "backend/inbox/InboxMessage.h"
#include "base/Ref.h"
#include "base/Services.h"

#include <vector>

namespace Zarel::Ondrel {

/// The inbox: the messages of "inbox.json", written back whenever the app pauses. Mail is looked for at the start and
/// at each resume, and in this build that ends at once, so the inbox shows what its file holds. Main thread.
class InboxManager final : public ContentListDownloader<InboxMessage>, public Base::Trackable {
public:
    static constexpr char InboxMessagesLoadedNotification[] = "InboxManagerMessagesReloaded";
    static constexpr char MustShowKey[] = "forceShow";
    static constexpr char InboxFile[] = "inbox.json";

    /// Made on first use, from the file.
    static InboxManager& Instance();

    InboxManager();
    ~InboxManager() override;

    const std::string& InboxRequestURL() const { return inboxRequestURL; }

    void CheckForMailNow();
    bool IsCheckingForMail() const { return checkingForMail; }
    bool MustShow() const;
    std::vector<Record> GetAvailableMessages() const;
    int CountUnreadMessages() const;

protected:
    Record GenerateContent(const ::Zarel::Util::JSONObject& obj, std::string& error) override;
    std::string GetContentRequestURL() const override { return inboxRequestURL; }
    std::string GetContentTag() const override { return "messages"; }
    std::filesystem::path GetContentPath() const override;
    void DownloadCanceled(const std::string& error) override;
    void ContentLoadComplete(const ::Zarel::Util::JSONObject& sourceObject, bool downloaded, bool retry) override;

private:
    friend class Base::Services;

    /// Published before it reads its file, so that whatever that sets going finds it. The hub's handlers are bound to
    /// this, and skipped once it is gone.
    void OnPublished();

    std::string inboxRequestURL;
    bool checkingForMail = false;
};

}  // namespace Zarel::Ondrel
