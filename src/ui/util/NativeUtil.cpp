/*
 * Converts between C++ vectors and the null-terminated pointer arrays of a C plug-in. An absent
 * optional matches a null array, and an empty vector matches an array whose first slot is null.
 * The two `To` functions take over the array they are given, while `StringArrayToIntPtr` builds a
 * new one that `FreeStringArray` can release.
 */
#include "ui/util/NativeUtil.h"

#include "base/Errors.h"
#include "base/text/Format.h"
#include "base/text/Utf.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>

namespace Zarel::Util::NativeUtil {
namespace {

using OwnedStrings = std::unique_ptr<void*[], decltype(&FreeStringArray)>;

std::span<void*> Slots(void** array) {
    // A null array counts as zero elements, so it gives an empty span.
    return {array, CountArrayElements(array)};
}

/// Zeroed room for that many elements and the zero that ends them.
template <class Element>
Element* AllocateTerminated(std::size_t count) {
    // Three texts take four slots. `calloc` zeroes them all, so an array that is only partly
    // filled already has its end.
    if (void* block = std::calloc(count + 1, sizeof(Element)))
        return static_cast<Element*>(block);
    throw std::bad_alloc();
}

char16_t* NativeCopy(std::string_view text) {
    const std::u16string units = Base::ToUtf16(text);
    auto* copy = AllocateTerminated<char16_t>(units.size());
    std::ranges::copy(units, copy);
    return copy;
}

}  // namespace

std::size_t CountArrayElements(const void* const* array) {
    std::size_t count = 0;
    while (array && array[count])
        ++count;
    return count;
}

std::optional<std::vector<std::string>> ToStringArray(void** array) {
    if (!array)
        return std::nullopt;
    // Takes ownership before the conversion, which may throw, so the texts and the array are freed
    // either way.
    const OwnedStrings owned(array, &FreeStringArray);
    std::vector<std::string> strings;
    for (const void* text : Slots(array))
        strings.push_back(Base::ToUtf8(static_cast<const char16_t*>(text)));
    return strings;
}

std::optional<std::vector<void*>> ToIntPtrArray(void** array) {
    if (!array)
        return std::nullopt;
    std::vector<void*> pointers(array, array + CountArrayElements(array));
    std::free(array);
    return pointers;
}

void** StringArrayToIntPtr(const std::optional<std::vector<std::optional<std::string>>>& strings) {
    if (!strings)
        return nullptr;
    // If the third text is missing, the deleter frees the two copies made so far and stops at the
    // zeroed third slot.
    OwnedStrings array(AllocateTerminated<void*>(strings->size()), &FreeStringArray);
    for (std::size_t index = 0; const auto& text : *strings) {
        if (!text)
            throw Base::ArgumentError(Base::Format("strings[{0}] must not be null", index));
        array[index++] = NativeCopy(*text);
    }
    return array.release();
}

void FreeStringArray(void** array) {
    // The texts go first, because their addresses are read from the array.
    for (void* text : Slots(array))
        std::free(text);
    std::free(array);
}

}  // namespace Zarel::Util::NativeUtil
