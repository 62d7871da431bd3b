/*
 * Collects the notifications posted for one adapter, from construction until destruction, so that
 * a test can compare their names and order.
 */
#pragma once

#include "ads/AdAdapter.h"
#include "foundation/notifications/NotificationCenter.h"

#include <string>
#include <vector>

namespace Testing {

/// The notifications of one adapter, in order.
struct AdapterNotes : Base::Trackable {
    explicit AdapterNotes(const Zarel::Ondrel::AdAdapter& adapter) {
        Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(this, &AdapterNotes::Record, std::nullopt,
                                                                     &adapter);
    }
    ~AdapterNotes() { Zarel::Util::NotificationCenter::DefaultCenter().RemoveObserver(this); }
    // The notification center knows the observer by its address, so a copy would be unregistered
    // and receive nothing.
    AdapterNotes(const AdapterNotes&) = delete;
    AdapterNotes& operator=(const AdapterNotes&) = delete;

    void Record(const Zarel::Util::Notification& note) { Seen.push_back(note); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Zarel::Util::Notification& note : Seen)
            names.push_back(note.Name);
        return names;
    }

    std::vector<Zarel::Util::Notification> Seen;
};

}  // namespace Testing
