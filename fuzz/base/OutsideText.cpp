// Every small parser of text that may come from outside. Whatever one accepts must survive a round trip.

#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Base64.h"
#include "base/text/Format.h"
#include "base/text/Text.h"
#include "base/text/Url.h"
#include "base/text/Utf.h"
#include "base/time/ManualClock.h"

#include <cmath>
#include <cstdlib>

using namespace Base;

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

// Swallows a FormatError from the step. A failed Require inside it still ends the process, since
// an abort is no exception.
template <class Step>
void MayBeMalformed(Step step) {
    try {
        step();
    } catch (const FormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Services services;
    ManualClock::Install();
    const std::string_view text = AsText({data, size});

    // Holds for invalid UTF-8 too: the trip through UTF-16 must repair it just as RepairUtf8 does.
    Require(ToUtf8(ToUtf16(text)) == RepairUtf8(text));
    Require(UrlUnescape(UrlEscape(text)) == text);
    // An escape such as %41 takes three bytes and yields one, so unescaping must not lengthen the
    // text.
    Require(UrlUnescape(text).size() <= size);
    if (const auto url = Url::TryParse(text))
        Require(!Contains(url->Host, "/") && !Contains(url->FileName(), "/"));
    if (const auto time = DateTime::TryParse(text))
        Require(DateTime::TryParse(time->ToString("o")) == time);
    // NaN is left out because it is unequal even to itself.
    if (const auto number = TryParse<double>(text); number && !std::isnan(*number))
        Require(TryParse<double>(FormatNumber(*number, "R")) == number);
    // Compares the decoded bytes, not the text, since different spellings can decode to the same
    // bytes.
    MayBeMalformed([&] { Require(FromBase64(ToBase64(FromBase64(text))) == FromBase64(text)); });
    // Here the input is the format string itself, and the result is dropped.
    MayBeMalformed([&] { Format(text, -42, 999.995, DateTime::Now()); });
    return 0;
}
