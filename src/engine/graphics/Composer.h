#pragma once

#include "engine/graphics/Painter.h"

#include <vector>

namespace Motor {

class Camera;
class Renderer;

/// Walks the cameras and canvases, and paints what each shows in drawing order.
class Composer {
public:
    explicit Composer(Display& display) : display(display) {}

    void Compose();

    /// Of a camera that draws to the screen, when that fills `screen`.
    static View ScreenViewOf(const Camera& camera, PixelRect screen);

private:
    struct Item {
        int Layer;
        int Order;
        float Nearness;
        std::uint64_t Age;
        Motor::Renderer* Renderer;
        bool Hidden = false;  ///< Under something opaque that is drawn after it.

        bool operator<(const Item& other) const;
    };

    static View ViewOf(const Camera& camera, PixelRect area);

    View Aim(const Camera& camera);
    void Render(Camera& camera);
    void Gather(const Camera& camera);
    void HideCovered(Painter& painter, PixelRect area);
    void RenderCanvases();
    void AnnounceVisibility();

    Display& display;
    std::vector<Item> items;
    std::vector<Rect> covers;
};

}  // namespace Motor
