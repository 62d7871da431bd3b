/*
 * Carries ImGui's frame in and out of the engine: BeginFrame sets the display size, time step and
 * input, the caller then declares its windows, and EndFrame turns the resulting triangles into the
 * engine's vertices and indices. The area that BeginFrame stores is what Feed scales the pointer
 * by and what Submit shifts and clips with, so EndFrame must follow a BeginFrame. The vertex and
 * index vectors are scratch space, refilled for each command to save allocations.
 */
#include "engine/gui/imgui/Context.h"

#include "base/Arithmetic.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/gui/imgui/Fonts.h"
#include "engine/input/InputQueue.h"

#include <SDL_clipboard.h>

#include <algorithm>

namespace Motor::Im {

namespace {

/// Escape is left out: it is the back key, and would undo the typing in a field.
constexpr std::pair<ImGuiKey, Key> EditingKeys[] = {
    {ImGuiKey_Enter, Key::Enter},
    {ImGuiKey_Tab, Key::Tab},
    {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Delete, Key::Delete},
    {ImGuiKey_LeftArrow, Key::Left},
    {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_Home, Key::Home},
    {ImGuiKey_End, Key::End},
    {ImGuiKey_A, Key::A},
    {ImGuiKey_C, Key::C},
    {ImGuiKey_V, Key::V},
    {ImGuiKey_X, Key::X},
    {ImGuiKey_Z, Key::Z},
};

/// ImGui aborts on a frame that took no time.
constexpr float ShortestFrame = 1e-4f;

// SDL's text has to be freed here, while ImGui goes on reading the returned pointer. The copy in
// `store` bridges the two and holds until the next read. A failed read gives empty text.
const char* ReadClipboard(void* store) {
    char* const text = SDL_GetClipboardText();
    std::string& kept = *static_cast<std::string*>(store) = text ? text : "";
    SDL_free(text);
    return kept.c_str();
}

void WriteClipboard(void*, const char* text) {
    SDL_SetClipboardText(text);
}

// ImGui's colours carry straight alpha, so they are premultiplied on the way out.
Pixel ToPixel(ImU32 color) {
    const auto channel = [color](int shift) { return (color >> shift) & 0xFFu; };
    return Pixel::Premultiplied(channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT),
                                channel(IM_COL32_A_SHIFT));
}

}  // namespace

Context::Context(ImFontAtlas& atlas) : context(ImGui::CreateContext(&atlas)) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Lets ImGui split a big list into commands with their own vertex offset when its indices are
    // too narrow. Submit has to add that offset.
    io.BackendFlags = ImGuiBackendFlags_RendererHasVtxOffset;
    io.GetClipboardTextFn = ReadClipboard;
    io.SetClipboardTextFn = WriteClipboard;
    io.ClipboardUserData = &pasted;
    // ImGui looks a key up in KeysDown by the number given here, and Feed fills KeysDown by the
    // engine's key numbers.
    for (const auto& [theirs, ours] : EditingKeys)
        io.KeyMap[theirs] = static_cast<int>(ours);

    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = {};
    style.WindowBorderSize = 0;
    style.WindowMinSize = {1, 1};
    style.ScrollbarSize = 0;
    style.CircleTessellationMaxError = 0.1f;
    style.Colors[ImGuiCol_FrameBg] = style.Colors[ImGuiCol_NavHighlight] = {};
}

// The atlas was passed in as a shared one, so it outlives the context and a later context can use
// it again.
Context::~Context() {
    ImGui::DestroyContext(context);
}

void Context::BeginFrame(const InputFrame& input, PixelRect screenArea) {
    area = screenArea;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(area.Width), static_cast<float>(area.Height)};
    io.DeltaTime = std::max(Time::UnscaledDelta(), ShortestFrame);
    Feed(input);
    ImGui::NewFrame();
}

void Context::Feed(const InputFrame& input) {
    ImGuiIO& io = ImGui::GetIO();
    const Vector2 scale = Vector2(area.Width, area.Height) / Screen::Size();
    // The engine's pointer counts y upwards from the bottom, ImGui's downwards from the top. With
    // a 1600x900 area on an 800x450 screen the scale is 2, and (100, 50) becomes (200, 800).
    io.MousePos = {input.Primary.Position.x * scale.x, io.DisplaySize.y - input.Primary.Position.y * scale.y};
    // A press from before the first window opened is not meant for it.
    io.MouseDown[0] = input.Primary.Pressed || (input.Primary.Held && io.MouseDown[0]);

    for (std::size_t key = 0; key < input.Held.size(); ++key)
        io.KeysDown[key] = input.Held[key];
    io.KeyShift = io.KeysDown[static_cast<int>(Key::Shift)];
    io.KeyCtrl = io.KeysDown[static_cast<int>(Key::Control)];
    io.AddInputCharactersUTF8(input.Text.c_str());
}

void Context::EndFrame(DrawList& list) {
    ImGui::Render();
    const ImDrawData& data = *ImGui::GetDrawData();
    for (const ImDrawList* source : std::span(data.CmdLists, static_cast<std::size_t>(data.CmdListsCount)))
        for (const ImDrawCmd& command : source->CmdBuffer)
            Submit(*source, command, list);
}

void Context::Submit(const ImDrawList& source, const ImDrawCmd& command, DrawList& list) {
    // ImGui's clip may reach past the display. On an 800 wide area, edges at -20 and 900 become 0
    // and 800, and only then is the area's own origin added.
    const auto within = [](float value, int limit) { return std::clamp(Base::RoundSaturating(value), 0, limit); };
    const int left = within(command.ClipRect.x, area.Width);
    const int top = within(command.ClipRect.y, area.Height);
    const PixelRect clip{area.X + left, area.Y + top, within(command.ClipRect.z, area.Width) - left,
                         within(command.ClipRect.w, area.Height) - top};
    // Must come before the minmax below, which is undefined for an empty range.
    if (command.ElemCount == 0 || clip.Size().Empty())
        return;

    const std::span used(source.IdxBuffer.Data + command.IdxOffset, command.ElemCount);
    // Commands share one vertex buffer, so only the stretch this one uses is copied, and its
    // indices are renumbered to match. Indices 40, 41, 42, 40, 42, 43 become 0, 1, 2, 0, 2, 3,
    // with four vertices.
    const auto [first, last] = std::ranges::minmax(used);
    indices.clear();
    for (const ImDrawIdx index : used)
        indices.push_back(index - first);
    vertices.clear();
    const ImDrawVert* const base = source.VtxBuffer.Data + command.VtxOffset;
    for (const ImDrawVert& vertex : std::span(base + first, base + last + 1))
        vertices.push_back({vertex.pos.x + static_cast<float>(area.X), vertex.pos.y + static_cast<float>(area.Y),
                            vertex.uv.x, vertex.uv.y, ToPixel(vertex.col)});

    list.SetTarget(TextureId::None, clip);
    list.AddTriangles(FromImGui(command.TextureId), vertices, indices);
}

}  // namespace Motor::Im
