#pragma once

#include "engine/scene/Component.h"
#include "engine/text/TextStyle.h"
#include "ui/layout/IResizable.h"
#include "ui/tweens/TweenTargets.h"

#include <memory>

namespace Motor {
class Font;
class TextMesh;
}  // namespace Motor

namespace Zarel::Ui {

/// Text in a box: wrapped, or on one line that is squeezed and at last cut with "...". It drives the first text mesh
/// below its object, or makes one; a template supplies its own to choose a sorting layer or a line spacing.
///
/// Layout happens once, after the frame's updates, and only if something was set: until then nothing is shown.
class TextBox final : public Motor::Component, public IResizable, public IColored, public ITextHolder {
public:
    enum class VerticalAlignment { Top, Middle, Bottom };
    enum class HorizontalAlignment { Left, Center, Right };

    static void Describe(Base::TypeBuilder<TextBox>& type);

    const std::string& Text() const override { return text; }
    void SetText(std::string value) override { Change(text, std::move(value)); }

    /// Without one the text mesh keeps its own.
    const std::shared_ptr<Motor::Font>& Font() const { return font; }
    void SetFont(std::shared_ptr<Motor::Font> value) { Change(font, std::move(value)); }

    /// One em is 0.04 units for each step of it.
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { Change(fontSize, value); }

    Motor::FontStyle FontStyle() const { return fontStyle; }
    void SetFontStyle(Motor::FontStyle value) { Change(fontStyle, value); }

    /// Trades the text mesh's character size for font size; the text stays as large as it was.
    void SetScaleFactor(float value);

    Motor::Vector2 Size() const { return size; }
    void SetSize(Motor::Vector2 value) { Change(size, value); }
    void Resize(Motor::Vector2 deltaSize, Motor::Vector2 deltaPosition) override;

    /// The edge that the text is aligned to lies this fraction of the size from the origin, whichever edge it is.
    /// Centred text is centred on the origin.
    Motor::Vector2 Anchor() const { return anchor; }
    void SetAnchor(Motor::Vector2 value) { Change(anchor, value); }

    VerticalAlignment VerticalAlign() const { return verticalAlignment; }
    HorizontalAlignment HorizontalAlign() const { return horizontalAlignment; }
    void SetVerticalAlign(VerticalAlignment value) { Change(verticalAlignment, value); }
    void SetHorizontalAlign(HorizontalAlignment value) { Change(horizontalAlignment, value); }

    bool Wrap() const { return wrap; }
    void SetWrap(bool value) { Change(wrap, value); }

    /// The narrowest that a line is squeezed to before it is cut.
    float MinSquish() const { return minSquish; }
    void SetMinSquish(float value) { Change(minSquish, value); }

    Motor::Color Color() const override { return color; }
    void SetColor(Motor::Color value) override;

    /// Of the text as laid out, in world units. These do not wait for the end of the frame.
    float TextWidth() { return TextSize().x; }
    float TextHeight() { return TextSize().y; }

    /// For tools: adopts the text mesh's font if there is no other, and lays out at once.
    void UpdateForEditor();
    /// For tools: lays out, and moves the object so that the text stays where it was.
    void AlignToChildForEditor();

private:
    void Start() override { FindOrCreateTextMesh(); }
    void LateUpdate() override;

    template <class Value>
    void Change(Value& setting, Value value) {
        setting = std::move(value);
        layoutDirty = true;
    }

    Motor::TextMesh& FindOrCreateTextMesh();
    Motor::Vector2 TextSize();
    void ApplyFont(Motor::TextMesh& mesh) const;
    void Align(Motor::TextMesh& mesh) const;
    float WidthFor(const Motor::TextMesh& mesh) const;
    void UpdateLayout();

    std::string text = "Hello, world!";
    std::shared_ptr<Motor::Font> font;
    int fontSize = 24;
    float scaleFactor = 1;
    Motor::FontStyle fontStyle = Motor::FontStyle::Normal;
    Motor::Vector2 size{4, 1};
    Motor::Vector2 anchor{0.5f, 0.5f};
    VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    bool wrap = false;
    float minSquish = 0.8f;
    Motor::Color color = Motor::Color::White;
    Motor::Ref<Motor::TextMesh> textMesh;
    bool layoutDirty = false;
};

void Describe(Base::TypeBuilder<TextBox::VerticalAlignment>& type);
void Describe(Base::TypeBuilder<TextBox::HorizontalAlignment>& type);

}  // namespace Zarel::Ui
