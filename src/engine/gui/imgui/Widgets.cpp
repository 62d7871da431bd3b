/*
 * Draws widgets with ImGui and reports what the player did to them. A widget turns its style into
 * pixels once, takes its place from the layout and paints through the skin. Clicks go through
 * Interact, which lays an invisible ImGui button over that place, while text editing is left to
 * ImGui under an EditorLook. Ids follow the order of calls, so a widget that uses one takes it
 * even when it is not drawn. Values belong to the caller: they come in as arguments and go back as
 * results.
 */
#include "engine/gui/imgui/ImGuiBackend.h"

#include "base/text/Utf.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/pictures/PictureCache.h"
#include "engine/gui/imgui/Paint.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace Motor::Im {

namespace {

// In units of the skin.
constexpr float UsualFontSize = 12;
constexpr Vector2 ButtonPadding{6, 4.5f};
constexpr Vector2 FieldPadding{5, 3.5f};
constexpr float SliderHeight = 18;
constexpr float KnobRadius = 7;
constexpr float BarHeight = 5;

/// Gives ImGui's own text editing the skin's font and colours while it lives.
class EditorLook {
public:
    EditorLook(const Font& font, const Skin& skin, GuiTone tone, Vector2 padding) : glyphs(*font.Glyphs) {
        // The scale makes the glyphs come out at the wanted line height: 24 over a font size of 16
        // gives 1.5. It is set before PushFont, which works out the current size from it.
        glyphs.Scale = font.LineHeight / glyphs.FontSize;
        ImGui::PushFont(&glyphs);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ToImGui(padding));
        ImGui::PushStyleColor(ImGuiCol_Text, ToVector(skin.TextColor(tone)));
        ImGui::PushStyleColor(ImGuiCol_TextSelectedBg, ToVector(skin.SelectionColor()));
    }

    ~EditorLook() {
        // The ImFont outlives this object, so its scale is put back. The pops must match the
        // pushes in number: two colours, one variable, one font.
        glyphs.Scale = 1;
        ImGui::PopStyleColor(2);
        ImGui::PopStyleVar();
        ImGui::PopFont();
    }

private:
    static ImVec4 ToVector(Color color) { return {color.R, color.G, color.B, color.A}; }

    // Refers to the ImFont itself and not to the Font passed in, which may be a temporary.
    ImFont& glyphs;
};

// What OnEdit needs while ImGui edits: the buffer, the limit in characters, and whether the player
// changed anything in this call.
struct Edit {
    std::string Text;
    std::size_t MaxLength;
    bool Changed = false;
};

// ImGui calls this for two events: when the buffer must change its size, and after an edit.
int OnEdit(ImGuiInputTextCallbackData* data) {
    Edit& edit = *static_cast<Edit*>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        edit.Text.resize(static_cast<std::size_t>(data->BufTextLen));
        // Resizing may move the string's storage, so ImGui must be given the new address.
        data->Buf = edit.Text.data();
        return 0;
    }
    edit.Changed = true;
    // The limit counts characters but ImGui deletes bytes, so the kept part is measured in bytes.
    // With a limit of 3, "abcde" keeps 3 bytes and loses the 2 after them.
    const auto kept = static_cast<int>(Base::FirstCharacters(data->Buf, edit.MaxLength).size());
    if (kept < data->BufTextLen)
        data->DeleteChars(kept, data->BufTextLen - kept);
    return 0;
}

// A strip of the given height across the area, centred from top to bottom: a height of 6 in an
// area from 10 to 30 runs from 17 to 23.
Rect MiddleBand(const Rect& area, float height) {
    return {area.X, area.Center().y - height / 2, area.Width, height};
}

}  // namespace

// Must be applied just once to a style, since a second call would scale it again. Lengths that are
// negative, infinite or NaN become 0, which callers treat as not given.
GuiStyle ImGuiBackend::InPixels(GuiStyle style) const {
    for (float* length : {&style.FontSize, &style.Width, &style.Height, &style.Margin, &style.PaddingTop})
        *length = std::isfinite(*length) ? std::max(0.0f, *length * pixelScale) : 0;
    // Comes after the scaling, because skin.Unit already gives real pixels.
    if (style.FontSize == 0)
        style.FontSize = UsualFontSize * skin.Unit;
    return style;
}

// Expects a style that is already in pixels; pixelScale is passed on only for the sizes in tags.
TextBlock ImGuiBackend::Typeset(std::string_view text, const GuiStyle& style, float width, Face face, bool keepWords) {
    return {fonts, text, {face, style.FontSize, width, style.RichText, pixelScale, keepWords}};
}

std::string ImGuiBackend::NextId() {
    // ImGui does not show what follows "##". The number is the widget's turn, so ImGui knows a
    // widget again only while the same ids are taken in the same order.
    return "##" + std::to_string(widgetCount++);
}

// Leaves the invisible button as ImGui's last item, so callers can ask IsItemVisible about it
// straight afterwards.
ImGuiBackend::Interaction ImGuiBackend::Interact(const Rect& area) {
    ImGui::SetCursorScreenPos(ToImGui(area.Min()));
    // ImGui does not accept a button of size zero, hence at least one pixel each way.
    const bool clicked =
        ImGui::InvisibleButton(NextId().c_str(), {std::max(1.0f, area.Width), std::max(1.0f, area.Height)});
    // Active is tested first, as a pressed widget is usually hovered too.
    const Touched touched = ImGui::IsItemActive()    ? Touched::Pressed
                            : ImGui::IsItemHovered() ? Touched::Hovered
                                                     : Touched::No;
    return {touched, clicked && !clickCancelled};
}

float ImGuiBackend::TextWidth(std::string_view text, const GuiStyle& style) {
    // The endless width leaves only the text's own line breaks. A text of 150.5 pixels at a scale
    // of 2 is 75.25 units, which gives 76 + 2 = 78.
    EnsureFrame();
    // With a little to spare, so that a label of this width does not wrap after rounding.
    return std::ceil(Typeset(text, InPixels(style), FLT_MAX).Width() / pixelScale) + 2;
}

std::size_t ImGuiBackend::LabelLookHash::operator()(const LabelLook& look) const {
    std::size_t hash = std::hash<std::string>()(look.Text);
    for (const std::size_t part :
         {std::hash<float>()(look.Width), std::hash<float>()(look.FontSize), std::hash<bool>()(look.Rich)})
        hash = hash * 31 + part;
    return hash;
}

void ImGuiBackend::Label(std::string_view text, const GuiStyle& given) {
    const GuiStyle style = InPixels(given);
    const float width = layout.WidthFor(style);
    // The height is kept for each look, so a label out of sight need not be typeset again just to
    // take its room. Tone and alignment are not in the key, since they do not change the height.
    LabelHeight& known = labelHeights[{std::string(text), width, style.FontSize, style.RichText}];
    known.Used = true;
    std::optional<TextBlock> block;
    if (!known.Height) {
        block.emplace(Typeset(text, style, width));
        known.Height = block->Height();
    }
    // The given height is a minimum: padding of 4 and text of 30 take 34 even if the style asks
    // for 20.
    const Rect area = layout.Place(style, std::max(style.Height, style.PaddingTop + *known.Height));
    if (!ImGui::IsRectVisible(ToImGui(area.Min()), ToImGui(area.Max()))) {
        // Its font stays in the atlas as if it had been drawn.
        fonts.Get(Face::Regular, style.FontSize);
        return;
    }
    // A block made above for measuring is used again here.
    if (!block)
        block.emplace(Typeset(text, style, width));
    block->Draw({area.X, area.Y + style.PaddingTop, area.Width, area.Height - style.PaddingTop}, style.Align,
                skin.TextColor(style.Tone));
}

void ImGuiBackend::SelectableText(std::string_view text, const GuiStyle& given) {
    GuiStyle style = InPixels(given);
    // Tags are shown as written, because ImGui's editor draws in one font and colour.
    style.RichText = false;
    const TextBlock block = Typeset(text, style, layout.WidthFor(style));
    const Rect area = layout.Place(style, block.Height() + 1);
    // Taken before the early return, so that scrolling this text out of sight does not shift the
    // ids of later widgets.
    const std::string id = NextId();
    if (area.Width < 1 || !ImGui::IsRectVisible(ToImGui(area.Min()), ToImGui(area.Max())))
        return;

    // The breaks are written into the text, so the editor shows the same lines that were measured.
    // Copied text contains them too.
    std::string lines = block.Wrapped();
    const EditorLook look(fonts.Get(Face::Regular, style.FontSize), skin, style.Tone, {});
    ImGui::SetCursorScreenPos(ToImGui(area.Min()));
    ImGui::InputTextMultiline(id.c_str(), lines.data(), lines.size() + 1, ToImGui(area.Size()),
                              ImGuiInputTextFlags_ReadOnly | ImGuiInputTextFlags_NoHorizontalScroll);
}

void ImGuiBackend::Image(const Sprite& sprite, const GuiStyle& given) {
    const GuiStyle style = InPixels(given);
    const Rect area = layout.Place(style, style.Height);
    const Rect part = sprite.TextureCoordinates();
    // The place is already taken, so an empty sprite still fills its room. Written this way round,
    // the test turns away NaN as well.
    if (!(part.Width > 0 && part.Height > 0) || !ImGui::IsRectVisible(ToImGui(area.Min()), ToImGui(area.Max())))
        return;
    // The size the whole texture would have at this scale: a sprite a quarter as wide as its
    // texture, drawn 100 pixels wide, gives 400.
    const Vector2 wholeSize = area.Size() / part.Size();
    const Raster raster = display.Pictures().Show(sprite.Texture()->Source(), wholeSize, wholeSize);
    ImGui::GetWindowDrawList()->AddImage(ToImGui(raster.Texture), ToImGui(area.Min()), ToImGui(area.Max()),
                                         ToImGui(raster.Coordinates({part.X, part.Max().y})),
                                         ToImGui(raster.Coordinates({part.Max().x, part.Y})), ToImGui(Color::White));
}

void ImGuiBackend::ProgressBar(float fraction, const GuiStyle& given) {
    const GuiStyle style = InPixels(given);
    skin.Bar(layout.Place(style, style.Height > 0 ? style.Height : BarHeight * skin.Unit), fraction);
}

bool ImGuiBackend::Button(std::string_view title, const GuiStyle& given) {
    const GuiStyle style = InPixels(given);
    const Vector2 padding = ButtonPadding * skin.Unit;
    // The title may shrink to keep its words whole, and the padding on both sides is taken off its
    // width first.
    const TextBlock block = Typeset(title, style, layout.WidthFor(style) - 2 * padding.x, Face::Bold, true);
    const Rect area = layout.Place(style, std::max(style.Height, block.Height() + 2 * padding.y));
    const auto [touched, clicked] = Interact(area);
    if (ImGui::IsItemVisible()) {
        skin.Button(area, style.Tone, touched);
        block.Draw(area, GuiAlign::Center, skin.TextColor(style.Tone == GuiTone::Muted ? style.Tone : GuiTone::Normal));
    }
    return clicked;
}

bool ImGuiBackend::Toggle(std::string_view title, bool value, const GuiStyle& given) {
    const GuiStyle style = InPixels(given);
    const float box = std::round(style.FontSize * 1.1f);
    // With a font of 20 the box is 22 wide and the title starts 30.8 from the left.
    const float indent = box * 1.4f;
    const TextBlock block = Typeset(title, style, layout.WidthFor(style) - indent);
    const Rect area = layout.Place(style, std::max(style.Height, block.Height()));
    const auto [touched, clicked] = Interact(area);
    if (ImGui::IsItemVisible()) {
        // The inequality flips the value on a click, so the box already shows the new state in
        // this frame.
        skin.CheckBox(MiddleBand({area.X, area.Y, box, area.Height}, box), value != clicked, touched);
        block.Draw({area.X + indent, area.Y, area.Width - indent, area.Height}, GuiAlign::Left,
                   skin.TextColor(style.Tone));
    }
    return value != clicked;
}

float ImGuiBackend::Slider(float value, float min, float max, const GuiStyle& given) {
    const GuiStyle style = InPixels(given);
    const Rect area = layout.Place(style, style.Height > 0 ? style.Height : SliderHeight * skin.Unit);
    const float radius = std::min(KnobRadius * skin.Unit, area.Height / 2);
    // The knob's centre stays a radius away from both ends, so the knob never sticks out of the
    // area.
    const float left = area.X + radius;
    const float right = area.Max().x - radius;

    const Touched touched = Interact(area).Touched;
    // While pressed, the value follows the pointer. With the ends at 107 and 293, a pointer at 200
    // is halfway, so a range of 0 to 10 gives 5.
    if (touched == Touched::Pressed && std::isfinite(min) && std::isfinite(max))
        value = std::lerp(min, max, InverseLerp(left, right, ImGui::GetMousePos().x));

    const float position = InverseLerp(min, max, value);
    // A NaN position is drawn at the left end, but the value itself goes back unchanged.
    const float fraction = std::isnan(position) ? 0 : position;
    skin.Bar(MiddleBand({left, area.Y, right - left, area.Height}, BarHeight * skin.Unit), fraction);
    skin.Knob({Lerp(left, right, fraction), area.Center().y}, radius, touched);
    return value;
}

std::string ImGuiBackend::TextField(std::string_view text, int maxLength, const GuiStyle& given) {
    const GuiStyle style = InPixels(given);
    const Font font = fonts.Get(Face::Regular, style.FontSize);
    const float height = std::max(style.Height, font.LineHeight + 2 * FieldPadding.y * skin.Unit);
    const Rect area = layout.Place(style, height);
    const std::string id = NextId();
    // Painted before the editor so that it lies beneath the text. The id is compared in advance,
    // as the field has not yet been submitted in this frame.
    skin.Field(area, ImGui::GetActiveID() == ImGui::GetID(id.c_str()));

    // ImGui makes a field as high as its font plus twice the padding, so this padding fills the
    // height: a font of 20 in 32 pixels gets 6 above and below.
    const EditorLook look(font, skin, style.Tone, {FieldPadding.x * skin.Unit, (height - font.LineHeight) / 2});
    // ImGui cannot focus what it has not seen, so the request waits for the window to settle.
    if (window->Age > 1 && std::exchange(focusNextField, false))
        ImGui::SetKeyboardFocusHere();
    ImGui::SetCursorScreenPos(ToImGui(area.Min()));
    ImGui::SetNextItemWidth(std::max(1.0f, area.Width));
    // A negative maxLength means no limit; 0 lets nothing stay.
    Edit edit{std::string(text), maxLength < 0 ? std::string::npos : static_cast<std::size_t>(maxLength)};
    ImGui::InputText(id.c_str(), edit.Text.data(), edit.Text.size() + 1,
                     ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit, OnEdit, &edit);
    fonts.Need(edit.Text);
    // A focused field holds on to text that the caller has refused, such as half a number; it is offered only once.
    return edit.Changed ? std::string(edit.Text.c_str()) : std::string(text);
}

}  // namespace Motor::Im
