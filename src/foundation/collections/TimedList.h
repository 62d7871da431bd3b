#pragma once

#include "base/Errors.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace Zarel::Util {

/// A ring of objects with rising, positive time stamps. It grows up to a limit, then overwrites its oldest entry.
///
/// Questions look at a window of time that ends at `referenceTime` or, unless that is positive, at the newest entry.
template <class T>
class TimedList {
public:
    struct Entry {
        T Object{};
        float Time = 0;  ///< 0 in a slot that was never written.
    };

    /// Below `maxCapacity`, a slot that was written less than `maxDuration` ago is not used again.
    TimedList(int capacity, int maxCapacity, float maxDuration)
        : slots(std::max(capacity, 0)), maxLength(std::max(capacity, maxCapacity)), keepFor(maxDuration) {
        if (capacity <= 0)
            throw Base::ArgumentError("Must have positive capacity");
    }

    int Count() const { return count; }
    bool Empty() const { return count == 0; }

    /// The slots keep what they hold until they are overwritten.
    void Clear() { count = nextIndex = 0; }

    /// Refuses a time that is not positive or is older than the newest entry's.
    bool Add(T object, float time) {
        if (!Accepts(time))
            return false;
        MakeRoom(time);
        slots[nextIndex++] = {std::move(object), time};
        count = std::min(count + 1, Length());
        return true;
    }

    /// Makes the object the newest entry, and says whether it was there within the window before `time`.
    bool UpdateOrAdd(T object, float time, float window) {
        if (!Accepts(time))
            return false;
        int age = count - 1;
        while (age >= 0 && !(slots[SlotAt(age)].Object == object))
            --age;
        if (age < 0) {
            Add(std::move(object), time);
            return false;
        }

        const bool wasRecent = slots[SlotAt(age)].Time > time - window;
        for (; age > 0; --age)
            slots[SlotAt(age)] = std::move(slots[SlotAt(age - 1)]);
        slots[SlotAt(0)] = {std::move(object), time};
        return wasRecent;
    }

    /// Shows the newest entry to `start`, if given, then those in the window to `iterator`, newest first, for as long
    /// as it answers true.
    void Iterate(float window, float referenceTime, const std::function<void(const Entry&)>& start,
                 const std::function<bool(const Entry&)>& iterator) const {
        if (Empty())
            return;
        const float limit = (referenceTime > 0 ? referenceTime : Newest().Time) - window;
        if (start)
            start(Newest());
        for (int age = 0; age < count; ++age)
            if (const Entry& entry = slots[SlotAt(age)]; entry.Time < limit || !iterator(entry))
                return;
    }

    /// The oldest entry in the window, or else the newest of all; a blank one if the list is empty.
    Entry GetOldestElement(float window, float referenceTime) const {
        const Entry* oldest = Empty() ? nullptr : &Newest();
        Iterate(window, referenceTime, nullptr, [&](const Entry& entry) {
            oldest = &entry;
            return true;
        });
        return oldest ? *oldest : Entry();
    }

    const T& GetMostRecentElement() const { return Newest().Object; }

    bool Contains(const T& element, float window, float referenceTime) const {
        bool found = false;
        Iterate(window, referenceTime, nullptr, [&](const Entry& entry) {
            found = entry.Object == element;
            return !found;
        });
        return found;
    }

private:
    int Length() const { return static_cast<int>(slots.size()); }

    /// The slot of the entry that `age` later ones have followed.
    int SlotAt(int age) const { return Empty() ? 0 : (nextIndex - 1 - age + Length()) % Length(); }
    const Entry& Newest() const { return slots[SlotAt(0)]; }
    bool Accepts(float time) const { return time > 0 && time >= Newest().Time; }

    void MakeRoom(float time) {
        if (Length() == maxLength) {
            nextIndex %= Length();
            return;
        }
        if (nextIndex < Length()) {
            const float written = slots[nextIndex].Time;
            if (written <= 0 || time - written >= keepFor)
                return;
            std::ranges::rotate(slots, slots.begin() + nextIndex);
            nextIndex = Length();
        }
        slots.resize(std::min(maxLength, Length() + Length() / 2 + 1));
    }

    std::vector<Entry> slots;
    int count = 0;
    int nextIndex = 0;
    int maxLength;
    float keepFor;
};

}  // namespace Zarel::Util
