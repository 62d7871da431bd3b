#include "foundation/plist/PropertyList.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/MemoryStream.h"
#include "foundation/plist/DeferredLoadDictionary.h"
#include "foundation/plist/PropertyListWriter.h"

namespace {

using namespace Zarel::Util;

void ReadDeferred(Base::ByteView data) {
    const PropertyList list(data, PropertyList::Loading::Deferred);
    if (DeferredLoadDictionary* dictionary = DeferredLoadDictionary::In(list.RootObject())) {
        for (const std::string& key : dictionary->Keys())
            dictionary->TryGetValue(key);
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
    return 0;
}
