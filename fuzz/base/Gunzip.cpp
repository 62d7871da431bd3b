/*
 * Unpacks the input as gzip and aborts if more than 50,000 bytes come out; a FormatError is
 * accepted.
 */
#include "base/Errors.h"
#include "base/io/Gzip.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t Limit = 50'000;
    try {
        if (Base::Gunzip({data, size}, Limit).size() > Limit)
            std::abort();
    } catch (const Base::FormatError&) {
    }
    return 0;
}
