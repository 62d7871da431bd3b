/*
 * Delivers notifications to the handlers registered for them, either on the posting thread or
 * through the main-thread dispatcher. Registrations live in a shared ObserverTable, which does the
 * locking and picks the matching rows; this code checks new registrations and runs the handlers.
 * The posting overloads build a Notification and end in Deliver.
 */
#include "foundation/notifications/NotificationCenter.h"

#include "base/Services.h"
#include "engine/core/Log.h"
#include "foundation/notifications/ObserverTable.h"
#include "foundation/threading/ThreadingUtil.h"

namespace Zarel::Util {
namespace {

void Deliver(const ObserverTable& table, const Notification& notification) {
    // Matching returns its own list of shared rows, so handlers may add or remove registrations
    // without disturbing this loop. A row removed meanwhile is still called if its observer lives.
    for (const auto& row : table.Matching(notification)) {
        // Pinning comes before the check: a shared observer found alive then stays alive until its
        // handler returns. The check also skips an observer that an earlier handler in this loop
        // has destroyed.
        const auto pinned = row->Observer.Pin();
        if (row->Observer.Expired())
            continue;
        try {
            row->Handler(notification);
        } catch (const std::exception& error) {
            Motor::Log::Error("Exception raised during posting of notification " + notification.Name);
            Motor::Log::Exception(error);
            // Rethrowing ends the delivery, so the remaining observers do not get this
            // notification.
            if (row->OnError == NotificationCenter::OnError::Rethrow)
                throw;
        }
    }
}

}  // namespace

NotificationCenter& NotificationCenter::DefaultCenter() {
    return Base::Services::Get<NotificationCenter>();
}

// ObserverTable is only forward-declared in the header, and make_shared needs the complete type.
NotificationCenter::NotificationCenter() : table(std::make_shared<ObserverTable>()) {}

NotificationCenter::~NotificationCenter() = default;

ObjectIdentity NotificationCenter::AddObserver(ObjectIdentity observer, NotificationHandler handler, NameFilter name,
                                               ObjectIdentity sender, OnError onError) {
    if (!handler)
        throw Base::ArgumentError("observerMethod must not be null");
    // Deliver relies on Expired() to skip observers that are gone, so one whose end cannot be
    // noticed is refused here.
    if (!observer.Watched())
        throw Base::ArgumentError("The observer " + observer.ToString() +
                                  " could end unnoticed; derive it from Trackable, or pass its shared_ptr");
    // The name is copied into a string, so the caller's view need not outlive this call.
    table->Add({observer, std::move(handler), std::optional<std::string>(name), std::move(sender), onError});
    return observer;
}

void NotificationCenter::RemoveObserver(const ObjectIdentity& observer, NameFilter name, const ObjectIdentity& sender) {
    table->Remove(observer, name, sender);
}

void NotificationCenter::PostNotification(const Notification& notification) {
    Deliver(*table, notification);
}

void NotificationCenter::PostNotification(std::string_view name, ObjectIdentity sender, Base::DictionaryPtr userInfo) {
    PostNotification(Notification(name, std::move(sender), std::move(userInfo)));
}

void NotificationCenter::PostNotification(std::string_view name, ObjectIdentity sender, Base::Dictionary userInfo) {
    PostNotification(Notification(name, std::move(sender), std::move(userInfo)));
}

// The task holds the table and the notification, not the center, so a queued post can still be
// delivered after the center is destroyed.
void NotificationCenter::PostNotificationOnMainThread(Notification notification) {
    ThreadingUtil::Instance().RunOnMotorMainThread(
        [observers = table, posted = std::move(notification)] { Deliver(*observers, posted); },
        ThreadingUtil::Completion::DontWait);
}

void NotificationCenter::PostNotificationOnMainThread(std::string_view name, ObjectIdentity sender,
                                                      Base::DictionaryPtr userInfo) {
    PostNotificationOnMainThread(Notification(name, std::move(sender), std::move(userInfo)));
}

void NotificationCenter::PostNotificationOnMainThread(std::string_view name, ObjectIdentity sender,
                                                      Base::Dictionary userInfo) {
    PostNotificationOnMainThread(Notification(name, std::move(sender), std::move(userInfo)));
}

}  // namespace Zarel::Util
