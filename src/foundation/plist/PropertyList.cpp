/*
 * Turns bytes from a view, a stream or a file into the root value. The constructors all lead to
 * Parse, which moves the bytes into a shared document and hands that to PropertyListLoader. Given
 * a key, the bytes first go through DecipheredOrRaw, and loading is then eager.
 */
#include "foundation/plist/PropertyList.h"

#include "base/Errors.h"
#include "base/Limits.h"
#include "base/Services.h"
#include "base/io/BinaryReader.h"
#include "base/io/Files.h"
#include "base/io/MemoryStream.h"
#include "foundation/codecs/EncryptionUtil.h"
#include "foundation/plist/PropertyListLoader.h"
#include "foundation/plist/PropertyListWriter.h"

namespace Zarel::Util {
namespace {

Base::Variant Parse(Base::Bytes data, PropertyList::Loading loading) {
    return PropertyListLoader::Load(std::make_shared<const PropertyListDocument>(std::move(data)), loading);
}

Base::Bytes ContentsOf(Base::Stream& stream) {
    if (const auto* memory = dynamic_cast<const Base::MemoryStream*>(&stream))
        return memory->Data();
    // The one byte beyond the limit tells a stream that is too long from one that just fits.
    Base::Bytes contents = Base::BinaryReader(stream, Base::Endian::Big).ReadBytes(Base::MaxInflatedSize + 1);
    if (contents.size() > Base::MaxInflatedSize)  // Cut short, it would be read as some other document.
        throw Base::FormatError("The property list is too large.");
    return contents;
}

// Falls back to a copy of the input both when deciphering yields nothing and when it raises an
// error, and only the error is logged. A wrong key therefore tends to surface later, as a
// FormatError from parsing the raw bytes.
Base::Bytes DecipheredOrRaw(Base::ByteView data, std::optional<std::string_view> encryptionKey) {
    try {
        if (auto deciphered = EncryptionUtil::DecryptThenDecompressData(data, encryptionKey))
            return std::move(*deciphered);
    } catch (const Base::Error& error) {
        Base::Services::Get<PropertyListHooks>().LogVerbose("Exception while decrypting data: " +
                                                            Base::ErrorText(error));
    }
    return {data.begin(), data.end()};
}

}  // namespace

// The bytes are copied because deferred values are still read from the document after the caller's
// view may have gone.
PropertyList::PropertyList(Base::ByteView data, Loading loading) : root(Parse({data.begin(), data.end()}, loading)) {}

PropertyList::PropertyList(Base::Stream& stream, Loading loading) : root(Parse(ContentsOf(stream), loading)) {}

PropertyList::PropertyList(Base::ByteView data, std::optional<std::string_view> encryptionKey)
    : root(Parse(DecipheredOrRaw(data, encryptionKey), Loading::Eager)) {}

PropertyList::PropertyList(const std::filesystem::path& filePath, std::optional<std::string_view> encryptionKey)
    : PropertyList(Base::ReadFile(filePath), encryptionKey) {}

// 86400 gives midnight on 2 January 2001, UTC; negative seconds give earlier dates.
Base::DateTime PropertyList::DateTimeFromPListDate(double secondsAfterJan1st2001) {
    return PropertyListFormat::Epoch().AddSeconds(secondsAfterJan1st2001);
}

Base::DateTime PropertyList::NearestPListDateTime(Base::DateTime dateTime) {
    return DateTimeFromPListDate(PropertyListWriter::PListDateFromDateTime(dateTime));
}

}  // namespace Zarel::Util
