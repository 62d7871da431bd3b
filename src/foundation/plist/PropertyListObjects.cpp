#include "foundation/plist/PropertyListObjects.h"

#include "foundation/plist/DeferredLoadDictionary.h"

#include <algorithm>
#include <cstdint>

namespace Zarel::Util {
namespace {

/// The nodes of a graph that lie on a cycle, given the successors of each: those of its strongly connected parts that
/// have more than one node, or one that leads to itself. This is Tarjan's algorithm, with a stack of its own in place
/// of recursion.
std::vector<std::size_t> OnCycles(const std::vector<std::vector<std::size_t>>& successors) {
    constexpr std::size_t None = SIZE_MAX;
    std::vector<std::size_t> order(successors.size(), None), lowest(successors.size());
    std::vector<std::size_t> visiting, stacked(successors.size(), None);  // And the place of each node there.
    std::vector<std::pair<std::size_t, std::size_t>> calls;               // A node and its next successor.
    std::vector<std::size_t> found;
    std::size_t visited = 0;
    const auto enter = [&](std::size_t node) {
        order[node] = lowest[node] = visited++;
        stacked[node] = visiting.size();
        visiting.push_back(node);
        calls.emplace_back(node, 0);
    };
    for (std::size_t start = 0; start < successors.size(); ++start) {
        if (order[start] == None)
            enter(start);
        while (!calls.empty()) {
            const auto [node, next] = calls.back();
            if (next < successors[node].size()) {
                ++calls.back().second;
                const std::size_t successor = successors[node][next];
                if (order[successor] == None)
                    enter(successor);
                else if (stacked[successor] != None)
                    lowest[node] = std::min(lowest[node], order[successor]);
                continue;
            }
            calls.pop_back();
            if (!calls.empty())
                lowest[calls.back().first] = std::min(lowest[calls.back().first], lowest[node]);
            if (lowest[node] != order[node])
                continue;
            const auto part = visiting.begin() + static_cast<std::ptrdiff_t>(stacked[node]);
            const bool cycle = visiting.end() - part > 1 || std::ranges::count(successors[node], node) > 0;
            for (auto member = part; member != visiting.end(); ++member) {
                stacked[*member] = None;
                if (cycle)
                    found.push_back(*member);
            }
            visiting.erase(part, visiting.end());
        }
    }
    return found;
}

}  // namespace

std::uint32_t PropertyListObjects::PlaceOf(std::uint32_t id) const {
    if (!denseSlots.empty())
        return id < denseSlots.size() ? denseSlots[id] : 0;
    const auto found = sparseSlots.find(id);
    return found == sparseSlots.end() ? 0 : found->second;
}

PropertyListObjects::Cycles::~Cycles() {
    for (const Base::Variant& member : Members)
        Empty(member);
    if (Table)
        Table->Close();
}

void PropertyListObjects::Empty(const Base::Variant& container) {
    if (const Base::ListPtr list = container.AsList())
        list->clear();
    else if (const Base::DictionaryPtr dictionary = container.AsDictionary())
        dictionary->Clear();
    else if (DeferredLoadDictionary* const deferred = DeferredLoadDictionary::In(container))
        deferred->Clear();
}

void PropertyListObjects::Close() {
    // A value looked up after the document was read may refer back, through what was decoded before it, to where it
    // was looked up. The cycles that this closes are found here, a placeholder counting as the value it was realized
    // as.
    std::vector<std::vector<std::size_t>> members(containers.size());
    for (std::size_t place = 0; place < containers.size(); ++place) {
        for (const Base::Variant* member : Members(containers[place].Value))
            if (const std::optional<std::size_t> found = PlaceOfValue(*member))
                members[place].push_back(*found);
    }
    for (const std::size_t place : OnCycles(members))
        Empty(containers[place].Value);

    // What the table holds holds placeholders, which hold the table.
    containers.clear();
    placesByIdentity.clear();
    sparseSlots.clear();
    placeholders.clear();
}

const void* PropertyListObjects::Identity(const Base::Variant& container) {
    if (const Base::ListPtr list = container.AsList())
        return list.get();
    return DeferredLoadDictionary::In(container);
}

const Base::Variant& PropertyListObjects::Realized(const Base::Variant& value) {
    const DeferredLoadObject* const placeholder = DeferredLoadObject::In(value);
    return placeholder && !placeholder->actualObject.IsNone() ? placeholder->actualObject : value;
}

std::vector<const Base::Variant*> PropertyListObjects::Members(const Base::Variant& container) {
    std::vector<const Base::Variant*> members;
    const auto add = [&](const Base::Variant& member) { members.push_back(&Realized(member)); };
    if (const Base::ListPtr list = container.AsList())
        std::ranges::for_each(*list, add);
    else if (const DeferredLoadDictionary* const dictionary = DeferredLoadDictionary::In(container))
        for (const auto& [key, value] : *dictionary)
            add(value);
    return members;
}

std::optional<std::size_t> PropertyListObjects::PlaceOfValue(const Base::Variant& container) const {
    const auto found = placesByIdentity.find(Identity(container));
    return found == placesByIdentity.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace Zarel::Util
