/*
 * Reads the input as a property list twice, first deferred with its reachable values looked up,
 * then in the default way, and writes the second reading to a stream that must parse again. A
 * Base::Error before that last parse ends the run quietly.
 */
#include "foundation/plist/PropertyList.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/MemoryStream.h"
#include "foundation/plist/DeferredLoadDictionary.h"
#include "foundation/plist/PropertyListWriter.h"

#include <unordered_set>
#include <vector>

namespace {

using namespace Zarel::Util;

/// Looks up every value that can be reached, visiting each container once, since a document may refer back.
void ReadDeferred(Base::ByteView data) {
    const PropertyList list(data, PropertyList::Loading::Deferred);
    std::unordered_set<const void*> seen;
    // The stack is explicit, so deep nesting in the input uses heap and not call stack.
    std::vector<Base::Variant> pending{list.RootObject()};
    while (!pending.empty()) {
        const Base::Variant value = std::move(pending.back());
        pending.pop_back();
        if (DeferredLoadDictionary* dictionary = DeferredLoadDictionary::In(value)) {
            // The address identifies the container. A second insert of it reports false, which is
            // what ends a cycle.
            if (seen.insert(dictionary).second)
                for (const std::string& key : dictionary->Keys())
                    pending.push_back(dictionary->TryGetValue(key).value());
        } else if (const Base::ListPtr members = value.AsList()) {
            if (seen.insert(members.get()).second)
                pending.insert(pending.end(), members->begin(), members->end());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Base::Services services;
    Base::MemoryStream rewritten;
    try {
        ReadDeferred({data, size});
        PropertyListWriter::WriteObjectToStream(PropertyList({data, size}).RootObject(), rewritten);
    } catch (const Base::Error&) {
        return 0;
    }
    // What we wrote we must be able to read.
    const PropertyList again(rewritten);
    // This stands outside the try, so an error thrown here is not taken for a refusal of the
    // input.
    return 0;
}
