/*
 * Opens a LimitedEntryFile of three slots over a file that holds the input, writes six short
 * records and reads all slots back after each write. It aborts when one of the latest three
 * records is in no slot.
 */
#include "foundation/streams/LimitedEntryFile.h"
#include "support/base/Paths.h"

#include <algorithm>
#include <cstdlib>

/// Whatever the file held, each record written to it stays readable until its slot comes round again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int Slots = 3;
    const Testing::TemporaryDirectory directory;
    Base::FileStream(directory / "ring", Base::FileMode::Create).Write({data, size});
    Zarel::Util::LimitedEntryFile file(directory / "ring", Slots);

    std::vector<Base::Bytes> written;
    for (std::size_t count = 0; count < 2 * Slots; ++count) {
        // Lengths come from the input's end, last byte first, and lie between 0 and 15: a byte of
        // 35 gives 3.
        const std::size_t length = count < size ? data[size - 1 - count] % 16 : 0;
        file.WriteBytes(written.emplace_back(length, static_cast<std::uint8_t>(count)));

        std::vector<std::optional<Base::Bytes>> stored;
        for (int slot = 0; slot < Slots; ++slot)
            stored.push_back(file.ReadEntry(slot));
        for (const Base::Bytes& record : std::span(written).last(std::min<std::size_t>(written.size(), Slots))) {
            if (std::ranges::find(stored, std::optional(record)) == stored.end())
                std::abort();
        }
    }
    return 0;
}
