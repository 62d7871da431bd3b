/*
 * Counts in a text box by joining a tween of one number to the reading and showing of whole
 * numbers, with the box's own text as the store of the value.
 */
#pragma once

#include "ui/tweens/Counter.h"
#include "ui/tweens/LevelTween.h"
#include "ui/tweens/TweenTargets.h"

namespace Zarel::Ui {

/// Counts in a text box.
class TextBoxNumberAction final : public LevelTween<ITextHolder>, public Counter {
public:
    TextBoxNumberAction(TargetRef text, float duration, int start, int end)
        : TextBoxNumberAction(std::move(text), duration, start, end, LivePoint::None) {}

    /// From the number that the box shows when it starts.
    TextBoxNumberAction(TargetRef text, float duration, int end)
        : TextBoxNumberAction(std::move(text), duration, 0, end, LivePoint::First) {}

private:
    // With LivePoint::First, Capture replaces the start in the curve, but Counter has already
    // chosen its rounding from the 0 passed here.
    TextBoxNumberAction(TargetRef text, float duration, int start, int end, LivePoint livePoint)
        : LevelTween(std::move(text), duration, {static_cast<float>(start), static_cast<float>(end)}, livePoint),
          Counter(start, end) {}

    float Level(ITextHolder& text) const override { return Read(text.Text()); }
    // The text is rounded, but the tween goes on from its curve and not from the text, so rounding
    // errors do not add up.
    void SetLevel(ITextHolder& text, float value) override { text.SetText(Show(value)); }
};

}  // namespace Zarel::Ui
