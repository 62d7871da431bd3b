#pragma once

#include "engine/canvas/CanvasImage.h"
#include "ui/tweens/LevelTween.h"

namespace Zarel::Ui {

/// Changes how much of a canvas image is drawn, as for a progress bar.
class ImageFillAction final : public LevelTween<Motor::CanvasImage> {
public:
    /// Raises `ArgumentError` if the first or the last point is below 0.
    ImageFillAction(TargetRef image, float duration, Channel controlPoints, LivePoint livePoint)
        : LevelTween(std::move(image), duration, std::move(controlPoints), livePoint) {
        RequireEndsNotNegative("Fill Actions must always start and end at a fill above 0.");
    }

    ImageFillAction(TargetRef image, float duration, float startFill, float endFill)
        : LevelTween(std::move(image), duration, {startFill, endFill}, LivePoint::None) {}

    /// From the fill that it finds when it starts to the given one, or with `LivePoint::Last` the other way.
    ImageFillAction(TargetRef image, float duration, float fill, LivePoint livePoint = LivePoint::First)
        : LevelTween(std::move(image), duration, {fill, fill}, livePoint) {}

    /// When they are reached, these set the given fill, or put back the one that the image has now.
    ImageFillAction(TargetRef image, float fill) : LevelTween(std::move(image), 0, {fill}, LivePoint::None) {}
    explicit ImageFillAction(const TargetRef& image) : ImageFillAction(image, image ? image->FillAmount() : 0) {}

private:
    float Level(Motor::CanvasImage& image) const override { return image.FillAmount(); }
    void SetLevel(Motor::CanvasImage& image, float fill) override { image.SetFillAmount(fill); }
};

}  // namespace Zarel::Ui
