/*
 * Checks that Ascii85 and Base116 each turn their own encoding back into the same bytes, then has
 * both decode the raw input as text, where a Base::FormatError is an accepted refusal.
 */
#include "base/Errors.h"
#include "foundation/codecs/Ascii85.h"
#include "foundation/codecs/Base116.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Zarel::Util;
    const Base::Bytes bytes(data, data + size);
    if (Ascii85::Decode(Ascii85::Encode(bytes)) != bytes || Base116::Decode(Base116::Encode(bytes)) != bytes)
        std::abort();
    for (const auto decode : {Ascii85::Decode, Base116::Decode}) {
        try {
            decode(Base::AsText(bytes), 0);
        } catch (const Base::FormatError&) {
        }
    }
    return 0;
}
