#include "engine/graphics/backend/SdlBackend.h"
#include "support/engine/Offscreen.h"

#include <gmock/gmock.h>

#include <chrono>

namespace Motor {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

/// An offscreen window swaps without waiting, so only the back end keeps its renderer from falling behind.
TEST(SdlBackend, PresentingLeavesTheRendererAtMostAFrameBehind) {
    constexpr PixelSize Size{400, 300};
    const auto window = Testing::Offscreen::OpenWindow(Size);
    SdlBackend backend(*window);

    // Layers of translucent quads over the whole window: slow for a software renderer, quick to ask for.
    DrawList list;
    list.SetTarget(TextureId::None, {0, 0, Size.Width, Size.Height});
    const Pixel tint = Pixel::Premultiplied(200, 100, 50, 40);
    const auto corner = [&](int x, int y) {
        return Vertex{static_cast<float>(x * Size.Width), static_cast<float>(y * Size.Height), 0, 0, tint};
    };
    for (int layer = 0; layer < 30; ++layer)
        list.AddQuad(TextureId::None, {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});

    // Reading the window waits for everything still to be drawn.
    const auto drawAndRead = [&] {
        const auto start = std::chrono::steady_clock::now();
        backend.Draw(list);
        static_cast<void>(backend.ReadPixels());
        return Milliseconds(std::chrono::steady_clock::now() - start).count();
    };
    const double oneFrame = std::min({drawAndRead(), drawAndRead(), drawAndRead()});

    constexpr int Frames = 40;
    for (int frame = 0; frame < Frames; ++frame) {
        backend.Draw(list);
        backend.Present();
    }
    // Unpaced, that read waits for the frames still queued, about twenty of them here.
    EXPECT_LT(drawAndRead(), 8 * oneFrame + 2) << "one frame takes " << oneFrame << " ms";
}

}  // namespace
}  // namespace Motor
