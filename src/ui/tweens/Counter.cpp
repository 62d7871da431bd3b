/*
 * Turns a culture's text into a number for a tween, and the tween's value back into text, swapping
 * signs on the way because parsing and formatting work with plain ones.
 */
#include "ui/tweens/Counter.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/text/Numbers.h"
#include "base/text/Text.h"
#include "engine/core/Log.h"

#include <cmath>

namespace Zarel::Ui {

float Counter::Read(std::string_view text) const {
    std::string plain(Base::Trim(text));
    if (const std::string& minus = NumberFormat.NegativeSign; !minus.empty() && plain.starts_with(minus))
        plain.replace(0, minus.size(), 1, '-');
    try {
        return static_cast<float>(Base::Parse<int>(plain));
    } catch (const Base::FormatError& error) {
        Motor::Log::Info(error.what());
        return 0;
    }
}

std::string Counter::Show(float value) const {
    // Towards the end: from 0 to 10, 0.1 shows as 1; from 10 to 0, 9.9 shows as 9.
    const int whole = Base::TruncateSaturating(roundsUp ? std::ceil(value) : std::floor(value));
    std::string shown;
    for (const char character : Base::FormatNumber(whole, StringFormat)) {
        // One pass, since a culture's separators may themselves be commas or points, and replacing
        // sign after sign would swap some twice.
        if (character == ',')
            shown += NumberFormat.GroupSeparator;
        else if (character == '.')
            shown += NumberFormat.DecimalSeparator;
        else if (character == '-')
            shown += NumberFormat.NegativeSign;
        else
            shown += character;
    }
    return shown;
}

}  // namespace Zarel::Ui
