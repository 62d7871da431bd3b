#include "engine/graphics/pictures/Codecs.h"

#include "base/Errors.h"
#include "engine/core/SharedLibrary.h"

#include <SDL_image.h>
#include <cairo.h>
#include <fmt/core.h>

#include <memory>

namespace Motor {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Source = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;
using Decoder = SDL_Surface* (*)(SDL_RWops*);

enum class Codec { Png, Jpeg };

struct Header {
    Codec Format;
    std::size_t Width;
    std::size_t Height;
};

std::size_t BigEndian(Base::ByteView file, std::size_t offset, std::size_t length) {
    if (offset + length > file.size())
        throw Base::FormatError("The picture is cut short");
    std::size_t value = 0;
    for (const std::uint8_t byte : file.subspan(offset, length))
        value = value << 8 | byte;
    return value;
}

bool StartsJpegFrame(std::size_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

Header ReadJpegHeader(Base::ByteView file) {
    for (std::size_t offset = 2; BigEndian(file, offset, 1) == 0xFF;) {
        const std::size_t marker = BigEndian(file, offset + 1, 1);
        if (StartsJpegFrame(marker))
            return {Codec::Jpeg, BigEndian(file, offset + 7, 2), BigEndian(file, offset + 5, 2)};
        // A marker without a length would lead the decoder to another frame header than the one checked here.
        if (marker < 0xC0 || (marker >= 0xD0 && marker <= 0xDA))
            break;
        offset += marker == 0xFF ? 1 : 2 + BigEndian(file, offset + 2, 2);
    }
    throw Base::FormatError("The JPEG picture has no frame header");
}

Header ReadPngHeader(Base::ByteView file) {
    // The decoder does not notice the end of a file that is cut short, and can read on for ever.
    constexpr std::size_t LastChunk = 0x49454E44;  // "IEND"
    std::size_t offset = 8;
    while (BigEndian(file, offset + 4, 4) != LastChunk)
        offset += 12 + BigEndian(file, offset, 4);
    return {Codec::Png, BigEndian(file, 16, 4), BigEndian(file, 20, 4)};
}

Header ReadHeader(Base::ByteView file) {
    using namespace std::string_view_literals;
    if (Base::AsText(file).starts_with("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv))
        return ReadPngHeader(file);
    if (Base::AsText(file).starts_with("\xFF\xD8"))
        return ReadJpegHeader(file);
    throw Base::FormatError("The picture is neither PNG nor JPEG");
}

/// The decoder of the format whose header was read, and of no other. The image library's own choice goes by what it
/// finds in the file, and would draw a JPEG that holds "<svg" as a drawing, at whatever size the drawing asks. The
/// game's own art is SVG, and PNG and JPEG come only in bundles, so most runs never load the decoders.
Decoder DecoderOf(Codec codec) {
    static const SharedLibrary library("libSDL2_image-2.0.so.0", "image library");
    static const Decoder png = library.Find<Decoder>("IMG_LoadPNG_RW");
    static const Decoder jpeg = library.Find<Decoder>("IMG_LoadJPG_RW");
    return codec == Codec::Png ? png : jpeg;
}

Bitmap Premultiply(const SDL_Surface& surface) {
    Bitmap bitmap({surface.w, surface.h});
    for (int y = 0; y < surface.h; ++y) {
        const auto* rgba = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
        for (int x = 0; x < surface.w; ++x, rgba += 4)
            bitmap.At(x, y) = Pixel::Premultiplied(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
    return bitmap;
}

}  // namespace

Bitmap DecodeBitmap(Base::ByteView file) {
    const Header header = ReadHeader(file);
    if (header.Width > MaxPictureSide || header.Height > MaxPictureSide)
        throw Base::FormatError(fmt::format("A picture of {} by {} pixels is too large", header.Width, header.Height));

    const Decoder decode = DecoderOf(header.Format);
    const Source source(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), &SDL_RWclose);
    const Surface decoded(source ? decode(source.get()) : nullptr, &SDL_FreeSurface);
    const Surface rgba(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr,
                       &SDL_FreeSurface);
    if (!rgba)
        throw Base::FormatError(fmt::format("The picture is damaged: {}", SDL_GetError()));
    return Premultiply(*rgba);
}

Base::Bytes EncodePng(const Bitmap& bitmap) {
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<Pixel*>(bitmap.Pixels.data()));
    const auto [width, height] = bitmap.Size;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, width * 4),
        &cairo_surface_destroy);

    Base::Bytes file;
    const auto append = [](void* output, const unsigned char* data, unsigned length) {
        auto& bytes = *static_cast<Base::Bytes*>(output);
        bytes.insert(bytes.end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), append, &file))
        throw Base::IOError(fmt::format("Cannot encode the picture: {}", cairo_status_to_string(status)));
    return file;
}

}  // namespace Motor
