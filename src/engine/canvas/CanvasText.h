#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/text/TextLayout.h"

namespace Motor {

enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

void Describe(Base::TypeBuilder<HorizontalOverflow>& type);
void Describe(Base::TypeBuilder<VerticalOverflow>& type);

class CanvasText final : public Graphic {
public:
    static void Describe(Base::TypeBuilder<CanvasText>& type);

    std::string Text;
    std::shared_ptr<Motor::Font> Font;  ///< Null for the default.
    int FontSize = 14;                  ///< The em, in pixels.
    Motor::FontStyle FontStyle = Motor::FontStyle::Normal;
    float LineSpacing = 1;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    Motor::HorizontalOverflow HorizontalOverflow = Motor::HorizontalOverflow::Wrap;
    Motor::VerticalOverflow VerticalOverflow = Motor::VerticalOverflow::Truncate;

    /// The text as it appears in a rectangle of that size: broken at spaces, and without the lines that do not fit.
    std::string Fitted(Vector2 size) const;

    Vector2 PreferredSize() const override;
    void Draw(Painter& painter, const Rect& area, Motor::Color tint) const override;

private:
    TextLayout::Settings Settings() const;
    Vector2 Measure(std::string_view text) const;
    void AddLines(std::string_view paragraph, float width, std::vector<std::string>& lines) const;

    mutable TextLayout layout;
    mutable Vector2 lastPixelEm;
};

}  // namespace Motor
