#pragma once

#include "engine/graphics/backend/DrawList.h"

#include <imgui.h>

#include <string>

namespace Motor {
struct InputFrame;
}

namespace Motor::Im {

/// An ImGui context: it takes the engine's input and adds its triangles to the engine's draw list. ImGui works in the
/// real pixels of the screen's area, so that text stays sharp at any size of the window.
class Context {
public:
    explicit Context(ImFontAtlas& atlas);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    void BeginFrame(const InputFrame& input, PixelRect screenArea);
    void EndFrame(DrawList& list);

private:
    void Feed(const InputFrame& input);
    void Submit(const ImDrawList& source, const ImDrawCmd& command, DrawList& list);

    ImGuiContext* context;
    PixelRect area;
    std::string pasted;  ///< ImGui borrows the clipboard's text.
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace Motor::Im
