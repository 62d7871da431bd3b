#pragma once

#include "base/Bytes.h"
#include "engine/graphics/backend/Pixels.h"

namespace Motor {

/// No picture is decoded or rasterised with a longer side.
inline constexpr int MaxPictureSide = 4096;

/// Decodes a PNG or JPEG file, told apart by content. Raises `FormatError` for anything else, for a damaged file, and
/// for one whose header claims more than `MaxPictureSide`.
Bitmap DecodeBitmap(Base::ByteView file);

Base::Bytes EncodePng(const Bitmap& bitmap);

}  // namespace Motor
