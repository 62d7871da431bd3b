/*
 * Files each registration twice: under its observer for removal, and under its sender and name for
 * posting. Add, Remove and Matching take the mutex, and the private helpers count on it being
 * held. Rows whose observer or sender has ended are cleared by Remove for that observer, or by a
 * sweep that Add starts when the table has grown. Both go through Retire, which keeps the two
 * filings and rowCount in step.
 */
#include "foundation/notifications/ObserverTable.h"

namespace Zarel::Util {

void ObserverTable::ByName::Insert(const std::shared_ptr<const Row>& row) {
    (row->Name ? Named[*row->Name] : AnyName).push_back(row);
}

// An emptied name is dropped, so that Empty() can turn true and Unfile can discard the sender's
// group.
void ObserverTable::ByName::Erase(const std::shared_ptr<const Row>& row) {
    if (!row->Name) {
        std::erase(AnyName, row);
    } else if (const auto found = Named.find(*row->Name); found != Named.end()) {
        std::erase(found->second, row);
        if (found->second.empty())
            Named.erase(found);
    }
}

void ObserverTable::ByName::AppendMatches(const std::string& name, Rows& matches) const {
    matches.insert(matches.end(), AnyName.begin(), AnyName.end());
    if (const auto found = Named.find(name); found != Named.end())
        matches.insert(matches.end(), found->second.begin(), found->second.end());
}

// Moves the doomed rows into the caller's list, which keeps them alive after they have left both
// filings. The caller erases a list that ends up empty.
void ObserverTable::Retire(Rows& rows, const auto& doomed, Rows& retired) {
    std::erase_if(rows, [&](const std::shared_ptr<const Row>& row) {
        if (!doomed(*row))
            return false;
        retired.push_back(row);
        Unfile(row);
        --rowCount;
        return true;
    });
}

void ObserverTable::Add(Row row) {
    // Filing it would displace the rows of a later sender that has the same address.
    if (row.Dead())
        return;
    const auto added = std::make_shared<const Row>(std::move(row));
    // Declared before the lock and so destroyed after it is released. In the other order, a
    // handler's captures could call back into this table while the mutex is held.
    Rows retired;
    const std::scoped_lock lock(mutex);
    if (rowCount >= sweepAt)
        SweepDeadRows(retired);
    byObserver[added->Observer.Key()].push_back(added);
    (added->Sender.Key() ? bySender[added->Sender] : anySender).Insert(added);
    ++rowCount;
}

void ObserverTable::Remove(const ObjectIdentity& observer, NotificationCenter::NameFilter name,
                           const ObjectIdentity& sender) {
    // An absent name or sender matches every row: name "A" without a sender removes the observer's
    // "A" rows for all senders. Rows that are dead go whatever the filters say, which also clears
    // those left by an earlier observer at the same address.
    const auto doomed = [&](const Row& row) {
        return row.Dead() || ((!name || row.Name == name) && (!sender.Key() || row.Sender.Key() == sender.Key()));
    };
    Rows retired;
    const std::scoped_lock lock(mutex);
    if (const auto found = byObserver.find(observer.Key()); found != byObserver.end()) {
        Retire(found->second, doomed, retired);
        if (found->second.empty())
            byObserver.erase(found);
    }
}

ObserverTable::Rows ObserverTable::Matching(const Notification& notification) const {
    Rows matches;
    const std::scoped_lock lock(mutex);
    anySender.AppendMatches(notification.Name, matches);
    if (const ByName* ofSender = bySender.Find(notification.Sender))
        ofSender->AppendMatches(notification.Name, matches);
    return matches;
}

void ObserverTable::Unfile(const std::shared_ptr<const Row>& row) {
    if (!row->Sender.Key()) {
        anySender.Erase(row);
    } else if (ByName* ofSender = bySender.Find(row->Sender)) {
        ofSender->Erase(row);
        if (ofSender->Empty())
            bySender.Remove(row->Sender);
    }
    if (row->Sender.Expired())
        bySender.DropIfGone(row->Sender);
}

// Retire changes only the lists, so the walk over byObserver stays valid; the emptied entries are
// erased afterwards.
void ObserverTable::SweepDeadRows(Rows& retired) {
    for (auto& [observer, rows] : byObserver)
        Retire(
            rows, [](const Row& row) { return row.Dead(); }, retired);
    std::erase_if(byObserver, [](const auto& entry) { return entry.second.empty(); });
    // With 50 rows left the next sweep comes at 100, with 20 left at 64. Doubling keeps the cost
    // of sweeping small against the additions between two sweeps.
    sweepAt = std::max(FirstSweep, 2 * rowCount);
}

}  // namespace Zarel::Util
