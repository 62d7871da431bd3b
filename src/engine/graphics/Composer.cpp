/*
 * Draws one frame: each camera in turn, then the canvases over the screen, and last the news of
 * which renderers came into view or left it. For a camera, `Aim` picks the target and the view,
 * `Gather` lists the renderers in drawing order, and `HideCovered` marks those that others cover
 * before the rest are drawn. `items` and `covers` are refilled for each camera, while a renderer's
 * `seen` flag gathers over all of them until `AnnounceVisibility` reads and clears it.
 */
#include "engine/graphics/Composer.h"

#include "base/Arithmetic.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Display.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Roster.h"
#include "engine/graphics/SortingLayers.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/pictures/PictureCache.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <ranges>

namespace Motor {
namespace {

constexpr Vector3 Forward{0, 0, 1};

// Viewports count from the bottom and pixels from the top, hence the `1 -`. The edges are rounded,
// not the width, so neighbours that share a fraction share a pixel edge, with no gap or overlap
// between them. Clamping keeps far-off fractions within bounds.
PixelRect PartOf(PixelRect screen, const Rect& fractions) {
    const auto pixels = [](float fraction, int length) {
        return Base::RoundSaturating(Clamp(fraction, -100.0f, 100.0f) * static_cast<float>(length));
    };
    const int left = pixels(fractions.X, screen.Width);
    const int top = pixels(1 - fractions.Max().y, screen.Height);
    return {screen.X + left, screen.Y + top, pixels(fractions.Max().x, screen.Width) - left,
            pixels(1 - fractions.Y, screen.Height) - top};
}

// Rectangles that lie apart give a width or height of zero or less.
PixelRect Intersection(PixelRect a, PixelRect b) {
    const int left = std::max(a.X, b.X);
    const int top = std::max(a.Y, b.Y);
    return {left, top, std::min(a.X + a.Width, b.X + b.Width) - left, std::min(a.Y + a.Height, b.Y + b.Height) - top};
}

/// What a camera shows in its viewport once that is rounded to whole pixels: a little more or less of the world than
/// its own view, at its own scale. Stretched over the rounded pixels, its view would be drawn a fraction of a pixel too
/// wide or too narrow, a different fraction in each frame while the viewport slides.
Rect ShownIn(const Camera& camera, PixelRect screen, PixelRect area) {
    const Vector2 half = camera.OrthographicSize * Vector2(camera.Aspect(), 1);
    const Rect& port = camera.Viewport;
    const Vector2 pixels(screen.Width, screen.Height);
    const Vector2 topLeft = Vector2(port.X, 1 - port.Max().y) * pixels;
    const Vector2 bottomRight = Vector2(port.Max().x, 1 - port.Y) * pixels;
    // A viewport without width or height has no scale to keep, and would divide by zero below.
    if (bottomRight.x <= topLeft.x || bottomRight.y <= topLeft.y)
        return Rect::FromCorners(-half, half);
    // The scale comes from the unrounded viewport, and each edge then moves by its rounding error.
    // A view 10.08 units wide over 50.4 pixels has 0.2 units to a pixel; rounded to 50 pixels it
    // shows 50 * 0.2 = 10 units.
    const Vector2 unitsPerPixel = 2.0f * half / (bottomRight - topLeft);
    const Vector2 areaTopLeft(static_cast<float>(area.X - screen.X), static_cast<float>(area.Y - screen.Y));
    const Vector2 areaBottomRight = areaTopLeft + Vector2(area.Width, area.Height);
    const Vector2 lower(-half.x + (areaTopLeft.x - topLeft.x) * unitsPerPixel.x,
                        -half.y - (areaBottomRight.y - bottomRight.y) * unitsPerPixel.y);
    const Vector2 upper(half.x + (areaBottomRight.x - bottomRight.x) * unitsPerPixel.x,
                        half.y - (areaTopLeft.y - topLeft.y) * unitsPerPixel.y);
    return Rect::FromCorners(lower, upper);
}

Matrix4 WorldToEye(const Camera& camera) {
    const Transform& eye = camera.GetTransform();
    // The eye is moved to the origin first and then turned back; the conjugate of a unit
    // quaternion is its inverse. Scale is left out.
    return glm::translate(glm::mat4_cast(glm::conjugate(eye.Rotation())), -eye.Position());
}

/// What a target is likely to cover when it is shown at its natural size.
Vector2 LikelySizeOf(const Texture& target, PixelRect screen) {
    const Ref<Camera> main = Camera::Main();
    if (!main)
        return target.Size();
    // The target's pixels become world units at a sprite's default density, then screen pixels at
    // the main camera's scale.
    return target.Size() / Sprite::DefaultPixelsPerUnit * Composer::ScreenViewOf(*main, screen).PixelsPerUnit;
}

}  // namespace

// The smallest is drawn first, so the greatest ends on top. `Nearness` is the negated distance: at
// 8 and 3 units away, -8 comes before -3, and the nearer item covers the farther. `Age` settles
// ties, which the sort in `Gather` would leave in no fixed order.
bool Composer::Item::operator<(const Item& other) const {
    return std::tie(Layer, Order, Nearness, Age) < std::tie(other.Layer, other.Order, other.Nearness, other.Age);
}

void Composer::Compose() {
    // Handlers of `BeforeRender` run inside the loop, so it goes over a snapshot and not the
    // roster itself.
    auto cameras = Roster<Camera>::Snapshot();
    std::ranges::sort(cameras, {}, [](const Ref<Camera>& camera) {
        // False sorts before true, so cameras with a target texture go first, and their textures
        // are drawn by the time the others show them.
        return std::tuple(!camera->TargetTexture, camera->Depth, camera->CreationOrder());
    });
    for (const Ref<Camera>& camera : cameras)
        Log::Guard([&] { Render(*camera); });
    RenderCanvases();
    AnnounceVisibility();
}

View Composer::ScreenViewOf(const Camera& camera, PixelRect screen) {
    const PixelRect area = PartOf(screen, camera.Viewport);
    View view = View::Of(ShownIn(camera, screen, area), area, WorldToEye(camera));
    // Clipped only after the view is made: a viewport that hangs over the screen's edge loses what
    // lies outside but keeps its scale.
    view.Area = Intersection(view.Area, screen);
    return view;
}

View Composer::ViewOf(const Camera& camera, PixelRect area) {
    const Vector2 half = camera.ViewSize() / 2.0f;
    return View::Of(Rect::FromCorners(-half, half), area, WorldToEye(camera));
}

View Composer::Aim(const Camera& camera) {
    const PixelRect screen = display.ScreenArea();
    const Texture* target = camera.TargetTexture.get();
    // A texture that was not made as a target is passed over, and the camera draws to the screen.
    if (!target || !target->IsTarget()) {
        const View view = ScreenViewOf(camera, screen);
        display.List().SetTarget(TextureId::None, view.Area);
        return view;
    }
    const Raster raster = display.Pictures().TargetOf(target->Source(), LikelySizeOf(*target, screen));
    View view = ViewOf(camera, {0, 0, raster.Size.Width, raster.Size.Height});
    view.Target = target;
    display.List().SetTarget(raster.Texture, view.Area);
    return view;
}

void Composer::Render(Camera& camera) {
    camera.BeforeRender();
    const View view = Aim(camera);
    // Asked after `BeforeRender`, whose handlers may have disabled the camera.
    if (!camera.ActiveAndEnabled() || view.Area.Size().Empty())
        return;
    // The exchange must stand first: after a true `Background` it would be skipped, and the
    // request would linger into a later frame.
    if (std::exchange(camera.clearOnce, false) || camera.Background)
        display.List().Fill(ToPixel(camera.Background.value_or(Color::Clear)));

    Gather(camera);
    Painter painter(display, view);
    HideCovered(painter, view.Area);
    for (const Item& item : items) {
        Log::Guard([&] {
            painter.Place(item.Renderer->GetTransform().LocalToWorld());
            if (painter.Sees(item.Renderer->LocalBounds())) {
                // Hidden is still in view, as far as the renderer's visibility goes.
                item.Renderer->seen = true;
                if (!item.Hidden)
                    item.Renderer->Draw(painter);
            }
        });
    }
}

// Goes from the front item to the back, so an item is tested only against covers that are drawn
// after it. One cover must hold all of its visible footprint; two that hide it only together do
// not count.
void Composer::HideCovered(Painter& painter, PixelRect area) {
    const Vector2 low(area.X, area.Y);
    const Vector2 high = low + Vector2(area.Width, area.Height);
    // What lies beyond the view is not drawn, so a cover that reaches to its edge, but for the pixel that a cover gives
    // up to its filter there, reaches beyond.
    const auto reaching = [&](const Rect& cover) {
        // In a view from 0 to 800, a cover from 1 to 799 is stretched to both edges, as 1 < 1.5
        // and 799 > 798.5.
        constexpr float Reach = 1.5f;
        const Vector2 min = glm::mix(cover.Min(), glm::min(cover.Min(), low), glm::lessThan(cover.Min(), low + Reach));
        const Vector2 max =
            glm::mix(cover.Max(), glm::max(cover.Max(), high), glm::greaterThan(cover.Max(), high - Reach));
        return Rect::FromCorners(min, max);
    };
    const auto inside = [](Vector2 min, Vector2 max, const Rect& cover) {
        return glm::all(glm::greaterThanEqual(min, cover.Min())) && glm::all(glm::lessThanEqual(max, cover.Max()));
    };
    covers.clear();
    for (Item& item : items | std::views::reverse) {
        Log::Guard([&] {
            painter.Place(item.Renderer->GetTransform().LocalToWorld());
            const Rect footprint = painter.Footprint(item.Renderer->LocalBounds());
            // Only the part within the view has to be covered.
            const Vector2 min = glm::max(footprint.Min(), low);
            const Vector2 max = glm::min(footprint.Max(), high);
            item.Hidden = std::ranges::any_of(covers, [&](const Rect& cover) { return inside(min, max, cover); });
            // A hidden item adds no cover, since the one that hides it already spans its visible
            // footprint.
            if (const auto cover = item.Hidden ? std::nullopt : item.Renderer->Cover(painter))
                covers.push_back(reaching(*cover));
        });
    }
}

void Composer::Gather(const Camera& camera) {
    const SortingLayers& layers = SortingLayers::Instance();
    const Vector3 eye = camera.GetTransform().Position();
    const Vector3 gaze = camera.GetTransform().Rotation() * Forward;
    items.clear();
    for (Renderer* renderer : Roster<Renderer>::Members()) {
        const SceneObject& object = renderer->Object();
        // The shift binds before the `&`. A mask of 5 lets layer 2 through, as 5 >> 2 = 1, but not
        // layer 1, as 5 >> 1 = 2 has its lowest bit clear. `AllLayers` stays -1 however far it is
        // shifted.
        if ((camera.CullingMask >> object.Layer() & 1) == 0)
            continue;
        const Transform& place = object.GetTransform();
        // Depth along the view, not the straight distance: from an eye at the origin that looks
        // along z, (0, 3, 10) is 10 away.
        const float distance = glm::dot(place.Position() - eye, gaze);
        // A renderer turned edge-on or away from the camera's direction is left out.
        const bool facing = glm::dot(place.Rotation() * Forward, gaze) > 0;
        if (facing && distance >= camera.NearClipPlane && distance <= camera.FarClipPlane) {
            items.push_back({layers.IndexOf(renderer->SortingLayer), renderer->SortingOrder, -distance,
                             renderer->CreationOrder(), renderer});
        }
    }
    std::sort(items.begin(), items.end());
}

void Composer::RenderCanvases() {
    const PixelRect screen = display.ScreenArea();
    display.List().SetTarget(TextureId::None, screen);
    // A copy, so that sorting leaves the roster's own order alone. The sort is stable: canvases of
    // equal order keep their places in the roster.
    std::vector<Canvas*> canvases = Roster<Canvas>::Members();
    std::ranges::stable_sort(canvases, {}, &Canvas::SortingOrder);
    // Canvases are laid out in logical pixels from the bottom left, with no camera between.
    Painter painter(display, View::Of(Rect::FromCorners({}, Screen::Size()), screen));
    for (const Canvas* canvas : canvases)
        Log::Guard([&] { canvas->Draw(painter); });
}

void Composer::AnnounceVisibility() {
    // The changes are collected first and announced afterwards, because a handler may enable or
    // disable renderers, which would alter the roster during the loop.
    std::vector<Ref<Renderer>> changed;
    for (Renderer* renderer : Roster<Renderer>::Members()) {
        if (renderer->visible != renderer->seen)
            changed.emplace_back(renderer);
        // Clearing `seen` starts the next frame afresh: a renderer that no camera sees then turns
        // from visible to not, and is announced once.
        renderer->visible = std::exchange(renderer->seen, false);
    }
    for (const Ref<Renderer>& renderer : changed)
        Log::Guard([&] { renderer->VisibilityChanged(renderer->visible); });
}

}  // namespace Motor
