#pragma once

#include "base/Bytes.h"
#include "base/Variant.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Base {
class Stream;
}

namespace Zarel::Util {

/// The service through which the reader reaches the backend client's verbose log.
struct PropertyListHooks {
    std::function<void(const std::string& message)> LogVerbose = [](const std::string&) {};
};

/// Reads a binary property list into plain values. Data that is damaged, or beyond the limits on depth and size, raises
/// FormatError; an impossible date raises RangeError.
class PropertyList {
public:
    /// With `Deferred`, each dictionary is a DeferredLoadDictionary, whose values are decoded as they are looked up.
    enum class Loading { Eager, Deferred };

    explicit PropertyList(Base::ByteView data, Loading loading = Loading::Eager);
    /// Reads to the end of the stream; a MemoryStream is read from its beginning.
    explicit PropertyList(Base::Stream& stream, Loading loading = Loading::Eager);

    /// With a key the data is deciphered and gunzipped first. If that fails it is read as it came.
    PropertyList(Base::ByteView data, std::optional<std::string_view> encryptionKey);
    PropertyList(const std::filesystem::path& filePath, std::optional<std::string_view> encryptionKey);

    /// The values outlive this object. A list or dictionary that contains itself is emptied when the last copy of the
    /// root is dropped, since it could never be freed otherwise.
    const Base::Variant& RootObject() const { return root; }

    /// Rounds to the millisecond.
    static Base::DateTime DateTimeFromPListDate(double secondsAfterJan1st2001);
    /// What a date reads back as after it was stored: the same clock reading, to the millisecond, marked as UTC.
    static Base::DateTime NearestPListDateTime(Base::DateTime dateTime);

private:
    Base::Variant root;
};

}  // namespace Zarel::Util
