#pragma once

#include "foundation/collections/WeakIdentityDictionary.h"
#include "foundation/notifications/NotificationCenter.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace Zarel::Util {

/// A notification center's registrations, filed so that a post looks only at those that match it. Any thread.
///
/// No row is destroyed under the lock, because what its handler captured may come back here as it goes.
class ObserverTable {
public:
    struct Row {
        ObjectIdentity Observer;
        NotificationHandler Handler;
        std::optional<std::string> Name;
        ObjectIdentity Sender;
        NotificationCenter::OnError OnError;

        bool Dead() const { return Observer.Expired() || Sender.Expired(); }
    };
    using Rows = std::vector<std::shared_ptr<const Row>>;

    void Add(Row row);
    void Remove(const ObjectIdentity& observer, NotificationCenter::NameFilter name, const ObjectIdentity& sender);

    /// In the order of delivery.
    Rows Matching(const Notification& notification) const;

private:
    /// The rows for one sender, or for any.
    struct ByName {
        Rows AnyName;
        std::unordered_map<std::string, Rows> Named;

        void Insert(const std::shared_ptr<const Row>& row);
        void Erase(const std::shared_ptr<const Row>& row);
        void AppendMatches(const std::string& name, Rows& matches) const;
        bool Empty() const { return AnyName.empty() && Named.empty(); }
    };

    static constexpr std::size_t FirstSweep = 64;

    void Retire(Rows& rows, const auto& doomed, Rows& retired);
    void Unfile(const std::shared_ptr<const Row>& row);
    void SweepDeadRows(Rows& retired);

    mutable std::mutex mutex;
    std::unordered_map<const void*, Rows> byObserver;  ///< Holds every row, also one whose observer is gone.
    ByName anySender;
    WeakIdentityDictionary<ByName> bySender;
    std::size_t rowCount = 0;
    std::size_t sweepAt = FirstSweep;
};

}  // namespace Zarel::Util
