#include "base/text/Unicode.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/text/Utf.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>

namespace Base {
namespace {

UChar32 ToIcu(char32_t character) {
    return static_cast<UChar32>(character);
}

std::string MapCharacters(std::string_view text, UChar32 (*map)(UChar32)) {
    std::string mapped;
    for (std::size_t position = 0; position < text.size();)
        AppendUtf8(mapped, static_cast<char32_t>(map(ToIcu(NextCodePoint(text, position)))));
    return mapped;
}

icu::LocalUCollatorPointer OpenRootCollator(UCollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUCollatorPointer collator(ucol_open("", &status));
    if (U_FAILURE(status))
        throw Error(std::string("Cannot load the collation rules: ") + u_errorName(status));
    ucol_setStrength(collator.getAlias(), strength);
    return collator;
}

template <UCollationStrength Strength>
int CollateAt(std::string_view a, std::string_view b) {
    static const icu::LocalUCollatorPointer collator = OpenRootCollator(Strength);
    UErrorCode status = U_ZERO_ERROR;
    return ucol_strcollUTF8(collator.getAlias(), a.data(), Narrow<std::int32_t>(a.size()), b.data(),
                            Narrow<std::int32_t>(b.size()), &status);
}

}  // namespace

bool IsLetter(char32_t character) {
    return u_isalpha(ToIcu(character));
}

bool IsDigit(char32_t character) {
    return u_isdigit(ToIcu(character));
}

bool IsLetterOrDigit(char32_t character) {
    return u_isalnum(ToIcu(character));
}

bool IsWhiteSpace(char32_t character) {
    return u_isUWhiteSpace(ToIcu(character));
}

std::string ToLower(std::string_view text) {
    return MapCharacters(text, u_tolower);
}

int Collate(std::string_view a, std::string_view b) {
    return CollateAt<UCOL_TERTIARY>(a, b);
}

bool EqualsIgnoreCaseAndAccents(std::string_view a, std::string_view b) {
    return CollateAt<UCOL_PRIMARY>(a, b) == 0;
}

}  // namespace Base
