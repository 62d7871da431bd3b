/*
 * Keeps the inbox's messages in step with their file and answers questions about them, such as
 * which are available and how many are unread. Publication hooks the list to the app's pause and
 * resume and then loads the file. Each resume starts a check through CheckForMailNow, and the flag
 * checkingForMail stays set until DownloadCanceled or a downloaded ContentLoadComplete clears it.
 */
#include "backend/inbox/InboxManager.h"

#include "backend/Ondrel.h"
#include "base/Services.h"
#include "engine/core/Log.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/system/SaveUtil.h"
#include "foundation/threading/ThreadingUtil.h"

#include <algorithm>

namespace Zarel::Ondrel {

InboxManager& InboxManager::Instance() {
    return Base::Services::Get<InboxManager>();
}

InboxManager::InboxManager() : inboxRequestURL("https://" + Ondrel::HostName() + "/inbox") {}

InboxManager::~InboxManager() = default;

void InboxManager::OnPublished() {
    ::Zarel::Util::Oskarn& hub = ::Zarel::Util::Oskarn::Instance();
    hub.OnPause += Base::Action(this, &InboxManager::SaveContentList);
    hub.OnResume += Base::Action(this, &InboxManager::CheckForMailNow);
    LoadContentListFromDisk();
}

std::filesystem::path InboxManager::GetContentPath() const {
    return ::Zarel::Util::SaveUtil::PersistentDataPath() / InboxFile;
}

InboxManager::Record InboxManager::GenerateContent(const ::Zarel::Util::JSONObject& obj, std::string& error) {
    return InboxMessage::GenerateMessage(&obj, error);
}

void InboxManager::CheckForMailNow() {
    // The exchange sets the flag and returns its old value, so a resume during a pending check
    // starts no second one. Each way a check can end has to clear the flag, or later calls return
    // here.
    if (std::exchange(checkingForMail, true))
        return;
    ::Zarel::Util::ThreadingUtil::Instance().RunLater(DoDownload(15));
}

void InboxManager::DownloadCanceled(const std::string& /*error*/) {
    checkingForMail = false;
}

void InboxManager::ContentLoadComplete(const ::Zarel::Util::JSONObject& /*sourceObject*/, bool downloaded,
                                       bool /*retry*/) {
    if (downloaded) {
        // Cleared before the post, so an observer that calls CheckForMailNow from its handler can
        // start a new check.
        checkingForMail = false;
        ::Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(
            InboxMessagesLoadedNotification, this, Base::Dictionary{{MustShowKey, MustShow()}});
        return;
    }
    // Until each message's content has been asked for again, its bundle does not count as at hand.
    for (const Record& message : ContentList)
        if (message->BundleToken)
            message->BundleToken->ExpireToken();
}

bool InboxManager::MustShow() const {
    return std::ranges::any_of(ContentList, [](const Record& message) { return message->MustShow(); });
}

std::vector<InboxManager::Record> InboxManager::GetAvailableMessages() const {
    std::vector<Record> available;
    std::ranges::copy_if(ContentList, std::back_inserter(available),
                         [](const Record& message) { return message->IsAvailable(); });
    return available;
}

int InboxManager::CountUnreadMessages() const {
    // An unread message whose condition fails is left out, so the count can change with no message
    // being read.
    return static_cast<int>(std::ranges::count_if(
        ContentList, [](const Record& message) { return message->IsAvailable() && !message->IsRead(); }));
}

}  // namespace Zarel::Ondrel
