/*
 * Names the two numbers of a device's record for the serializer, and writes them as text, which
 * the ledger's `ToString` includes.
 */
#include "saving/ledger/TapjoyData.h"

#include "base/text/Format.h"
#include "saving/serializer/Saved.h"

namespace Zarel::Saving {

void TapjoyData::Describe(Base::TypeBuilder<TapjoyData>& type) {
    Saved(type).Field("ZeroValue", &TapjoyData::ZeroValue).Field("Earned", &TapjoyData::Earned);
}

std::string TapjoyData::ToString() const {
    return Base::Format("[TapjoyData: ZeroValue={0}, Earned={1}]", ZeroValue, Earned);
}

}  // namespace Zarel::Saving
