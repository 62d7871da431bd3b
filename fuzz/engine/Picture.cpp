/*
 * Hands the input to one of two picture readers, chosen by its first character. A
 * Base::FormatError counts as a refusal, while a bitmap decoded beyond Motor::MaxPictureSide in
 * either direction aborts the run.
 */
#include "base/Errors.h"
#include "engine/graphics/pictures/Codecs.h"
#include "engine/graphics/pictures/Svg.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Base::ByteView file(data, size);
    try {
        if (Base::AsText(file).starts_with('<'))
            Motor::Svg{std::string(Base::AsText(file))};
        else if (const auto decoded = Motor::DecodeBitmap(file).Size;
                 decoded.Width > Motor::MaxPictureSide || decoded.Height > Motor::MaxPictureSide)
            std::abort();
    } catch (const Base::FormatError&) {
    }
    return 0;
}
