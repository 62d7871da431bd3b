#pragma once

#include "base/Variant.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Saving {

class ISaveGameBase;

/// Handed unchanged to every collector.
struct CollectDifferencesContext {
    const ISaveGameBase* SaveGame = nullptr;  ///< The newer of the two games.
};

/// One value that changed between an earlier and a newer state of a save game.
///
/// The collectors take any typed value or container through `Base::ToVariant`; none stands for a value that is absent.
struct Difference {
    /// An empty one gives a value's own text, and "null" for none.
    using TextForm = std::function<std::string(const Base::Variant& value)>;

    /// Records what differs between two entries of a collection. An empty one is `AddNewIfDifferent`.
    using DifferenceAdder =
        std::function<void(std::vector<Difference>& differences, std::string_view prefix, std::string_view name,
                           const Base::Variant& earlier, const Base::Variant& newer)>;

    static std::string AppendPath(std::string_view prefix, std::string_view name);

    static void AddNewIfDifferent(std::vector<Difference>& differences, std::string_view prefix, std::string_view name,
                                  const Base::Variant& earlier, const Base::Variant& newer,
                                  const TextForm& toString = {});

    /// Walks two lists in step, naming each element by its index. If only one is there, that is a single difference.
    static void CollectEnumerableDifferences(std::vector<Difference>& differences, std::string_view listPrefix,
                                             const Base::Variant& earlier, const Base::Variant& newer,
                                             const TextForm& toString = {}, DifferenceAdder adder = {});

    /// Walks the keys of `newer`, then those that only `earlier` has. If only one is there, that is a single
    /// difference.
    static void CollectDictionaryDifferences(std::vector<Difference>& differences, std::string_view dictionaryPrefix,
                                             const Base::Variant& earlier, const Base::Variant& newer,
                                             const TextForm& keyToString = {}, const TextForm& valueToString = {},
                                             DifferenceAdder adder = {});

    /// "{a, b}" and "{a=1, b=2}"; "null" for none.
    static std::string EnumerableToString(const Base::Variant& list, const TextForm& toString = {});
    static std::string DictionaryToString(const Base::Variant& dictionary, const TextForm& keyToString = {},
                                          const TextForm& valueToString = {});

    std::string Path;  ///< Names joined by ".".
    std::string OriginalValue;
    std::string NewValue;

    /// These tell a value that is absent from the text "null".
    bool HasOriginalValue = true;
    bool HasNewValue = true;

    std::string ToString() const;
    bool operator==(const Difference&) const = default;
};

}  // namespace Zarel::Saving
