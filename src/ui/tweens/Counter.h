#pragma once

#include <string>
#include <string_view>

namespace Zarel::Ui {

/// The signs that a culture writes numbers with.
struct NumberFormat {
    std::string GroupSeparator = ",";
    std::string DecimalSeparator = ".";
    std::string NegativeSign = "-";
};

/// What the tweens that count in a text share: how a whole number is read and shown. It is rounded towards the end, so
/// that it leaves the start as soon as the tween moves. Without a given start that is judged from 0.
class Counter {
public:
    Ui::NumberFormat NumberFormat;
    std::string StringFormat;  ///< As for `Base::FormatNumber`: "N0", "D3".

protected:
    Counter(int start, int end) : roundsUp(start < end) {}
    ~Counter() = default;

    /// A text that is no whole number is logged, and counts as 0.
    float Read(std::string_view text) const;
    std::string Show(float value) const;

private:
    bool roundsUp;
};

}  // namespace Zarel::Ui
