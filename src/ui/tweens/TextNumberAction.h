/*
 * Runs a whole number from one value to another in a canvas text. The tween half supplies a float
 * level, `Show` turns it into the number to print, and the format wraps that before it replaces
 * the text. `Level` goes the other way and reads a number back from the text.
 */
#pragma once

#include "base/text/Format.h"
#include "engine/canvas/CanvasText.h"
#include "ui/tweens/Counter.h"
#include "ui/tweens/LevelTween.h"

namespace Zarel::Ui {

/// Counts in a canvas text. `format` wraps the number: "{0} points".
class TextNumberAction final : public LevelTween<Motor::CanvasText>, public Counter {
public:
    TextNumberAction(TargetRef text, float duration, int start, int end, std::string format = "{0}")
        : TextNumberAction(std::move(text), duration, start, end, std::move(format), LivePoint::None) {}

    /// From the number that the text shows when it starts.
    TextNumberAction(TargetRef text, float duration, int end, std::string format = "{0}")
        : TextNumberAction(std::move(text), duration, 0, end, std::move(format), LivePoint::First) {}

private:
    // The ends go to the curve as floats and to the counter as integers, since a float holds whole
    // numbers exactly only up to 16,777,216.
    TextNumberAction(TargetRef text, float duration, int start, int end, std::string format, LivePoint livePoint)
        : LevelTween(std::move(text), duration, {static_cast<float>(start), static_cast<float>(end)}, livePoint),
          Counter(start, end), format(std::move(format)) {}

    float Level(Motor::CanvasText& text) const override { return Read(text.Text); }
    // Replaces the whole text: if `Show` gives 12, "{0} points" yields "12 points".
    void SetLevel(Motor::CanvasText& text, float value) override { text.Text = Base::Format(format, Show(value)); }

    std::string format;
};

}  // namespace Zarel::Ui
