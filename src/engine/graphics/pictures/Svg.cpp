/*
 * Reads a few attributes of the root element by plain text search when an `Svg` is built, and
 * leaves the real parsing to librsvg when it is drawn. The constructor copies numbers out of the
 * root tag, so what it keeps is the text and those values. `RasteriseRows` parses the whole text
 * again in each call and draws through cairo straight into the caller's bitmap, while `Rasterise`
 * merely allocates that bitmap and asks for all its rows.
 */
#include "engine/graphics/pictures/Svg.h"

#include "base/Errors.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace Motor {
namespace {

constexpr std::string_view Blanks = " \t\r\n";
constexpr float LongestSide = 1e6f;

// Skips whatever precedes the root, such as an XML declaration. Without a closing bracket the rest
// of the document counts as the tag, since `substr` cuts the length to fit.
std::string_view RootTag(std::string_view document) {
    const auto start = document.find("<svg");
    if (start == std::string_view::npos)
        throw Base::FormatError("The picture is not SVG");
    return document.substr(start, document.find('>', start) - start);
}

/// The tag's text from the start of the attribute's value on; empty without the attribute.
std::string_view ValueOf(std::string_view tag, const std::string& name) {
    // The blank before the name keeps `width=` from matching inside `stroke-width=`. A match
    // cannot be at index 0, where `<svg` stands. The 2 steps over the equals sign and the opening
    // quote.
    for (auto at = tag.find(name + '='); at != std::string_view::npos; at = tag.find(name + '=', at + 1)) {
        if (Blanks.find(tag[at - 1]) != std::string_view::npos)
            return tag.substr(std::min(tag.size(), at + name.size() + 2));
    }
    return {};
}

/// Takes the next length off the text; 0 if there is none or it is absurd.
float TakeLength(std::string_view& text) {
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(Blanks)));
    float length = 0;
    // Where no number stands, `from_chars` leaves the 0 and consumes nothing. So "4 6" read four
    // times gives 4, 6, 0 and 0.
    const char* end = std::from_chars(text.data(), text.data() + text.size(), length).ptr;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return length > 0 && length < LongestSide ? length : 0;
}

/// Takes the next fraction off the text: a number from 0 to 1, or `otherwise` if there is none.
float TakeFraction(std::string_view& text, float otherwise) {
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(Blanks)));
    float fraction = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), fraction);
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    // Here 0 is a valid value, so the error code has to tell a missing number.
    return failure == std::errc() && fraction >= 0 && fraction <= 1 ? fraction : otherwise;
}

float LengthOf(std::string_view tag, const std::string& name) {
    std::string_view value = ValueOf(tag, name);
    const float length = TakeLength(value);
    if (length == 0)
        throw Base::FormatError("The SVG picture's root has no " + name);
    return length;
}

// Takes ownership of the error, which may be null, and frees it as the exception leaves.
[[noreturn]] void Raise(GError* error) {
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, &g_error_free);
    throw Base::FormatError(error ? error->message : "The SVG picture cannot be drawn");
}

}  // namespace

Svg::Svg(std::string text) : document(std::move(text)) {
    // The view has to point into the member, as the parameter has been moved from.
    const std::string_view root = RootTag(document);
    width = LengthOf(root, "width");
    height = LengthOf(root, "height");
    std::string_view lengths = ValueOf(root, "data-border");
    for (float& length : border)
        length = TakeLength(lengths);
    std::string_view shares = ValueOf(root, "data-resolution");
    resolution.x = TakeFraction(shares, 1);
    // A lone "0.5" leaves nothing for the second call, which then falls back to the first value:
    // 0.5 and 0.5.
    resolution.y = TakeFraction(shares, resolution.x);
}

Bitmap Svg::Rasterise(PixelSize size) const {
    Bitmap raster({size.Width + 2 * Gutter, size.Height + 2 * Gutter});
    RasteriseRows(raster, 0, size.Height);
    return raster;
}

void Svg::RasteriseRows(Bitmap& raster, int top, int rows) const {
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
        &g_object_unref);
    if (!handle)
        Raise(error);

    const PixelSize size{raster.Size.Width - 2 * Gutter, raster.Size.Height - 2 * Gutter};
    // The surface owns no pixels: it writes into the raster, starting inside the gutter. Its
    // stride is that of the whole raster, so for a picture 100 wide each row writes 400 bytes and
    // steps 408, passing over the gutter.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(&raster.At(Gutter, Gutter + top)),
                                            CAIRO_FORMAT_ARGB32, size.Width, rows, raster.Size.Width * 4),
        &cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), &cairo_destroy);
    // The shift comes before the scale so that it counts in pixels: with `top` 20, pixel row 20 of
    // the picture lands on the band's first row.
    cairo_translate(context.get(), 0, -top);
    cairo_scale(context.get(), 1.0 * size.Width / width, 1.0 * size.Height / height);

    const RsvgRectangle viewport{0, 0, width, height};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error))
        Raise(error);
    cairo_surface_flush(surface.get());
}

}  // namespace Motor
