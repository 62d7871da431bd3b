#include "engine/graphics/backend/SdlBackend.h"
#include "support/engine/Offscreen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string_view>

namespace Motor {
namespace {

constexpr Pixel Green{.G = 255, .A = 255};
constexpr Pixel White{255, 255, 255, 255};

/// A quad over the pixels from `left` to `right` of an 8 by 4 window, showing the whole of `texture`.
void AddQuad(DrawList& list, TextureId texture, float left, float right) {
    list.AddQuad(texture, {Vertex{left, 0, 0, 0, White}, Vertex{right, 0, 1, 0, White}, Vertex{right, 4, 1, 1, White},
                           Vertex{left, 4, 0, 1, White}});
}

TEST(Backend, ATextureMadeBetweenTwoFramesLeavesTheOthersDrawnAsBefore) {
    const Testing::Offscreen::Window window = Testing::Offscreen::OpenWindow({8, 4});
    SdlBackend backend(*window);
    SDL_RendererInfo renderer{};
    ASSERT_EQ(SDL_GetRendererInfo(SDL_GetRenderer(window.get()), &renderer), 0);
    ASSERT_TRUE(std::string_view(renderer.name).starts_with("opengl")) << "Only OpenGL has kept the fault";
    const TextureId green = backend.CreateTexture({2, 2}, RenderBackend::TextureUse::Picture);
    backend.WriteTexture(green, 0, 0, Bitmap({2, 2}, Green));

    DrawList list;
    list.SetTarget(TextureId::None, {0, 0, 8, 4});
    AddQuad(list, green, 0, 4);
    backend.Draw(list);
    backend.Present();
    // Both kinds, as the picture cache makes them while frames are drawn, and a texture written, as a glyph page is.
    backend.CreateTexture({2, 2}, RenderBackend::TextureUse::Picture);
    backend.CreateTexture({2, 2}, RenderBackend::TextureUse::Target);
    backend.WriteTexture(green, 0, 0, Bitmap({2, 2}, Green));
    AddQuad(list, green, 4, 8);
    backend.Draw(list);

    const Bitmap drawn = backend.ReadPixels();
    EXPECT_EQ(drawn.At(1, 1), Green);
    EXPECT_EQ(drawn.At(6, 2), Green);
}

}  // namespace
}  // namespace Motor
