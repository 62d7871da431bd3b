#include "ui/controls/SliderHandle.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "ui/controls/ValueSlider.h"

#include <cmath>

namespace Zarel::Ui {
namespace {

/// Of two that are equally near, the later.
std::size_t Nearest(const std::vector<float>& notches, float x) {
    std::size_t nearest = 0;
    for (std::size_t index = 1; index < notches.size(); ++index)
        if (std::abs(notches[index] - x) <= std::abs(notches[nearest] - x))
            nearest = index;
    return nearest;
}

}  // namespace

void SliderHandle::Describe(Base::TypeBuilder<SliderHandle>& type) {
    type.Extends<Control>().Constructible(Base::Audience::Templates);
}

bool SliderHandle::TouchBegan(const BrisvaleTouch& /*touch*/) {
    SetDown(true);
    return true;
}

bool SliderHandle::TouchMoved(const BrisvaleTouch& touch) {
    if (!Down())
        return false;

    const std::vector<float> notches = ValueSlider->Notches();
    const float x = Motor::Clamp(touch.GetPositionInObject(*Object().Parent()).x, notches.front(), notches.back());
    const float grip = (notches[1] - notches[0]) / 3;
    const float selected = notches.at(static_cast<std::size_t>(ValueSlider->SelectedItemIndex()));

    if (std::abs(selected - x) <= grip) {
        MoveTo(selected);
    } else if (const std::size_t nearest = Nearest(notches, x); std::abs(notches[nearest] - x) < grip) {
        PlaySound = true;
        ValueSlider->SetSelectedItemIndex(static_cast<int>(nearest));
    } else {
        MoveTo(x);
    }
    return true;
}

bool SliderHandle::TouchEnded(const BrisvaleTouch& /*touch*/) {
    SetDown(false);
    const std::size_t nearest = Nearest(ValueSlider->Notches(), GetTransform().LocalPosition().x);
    ValueSlider->SetSelectedItemIndex(static_cast<int>(nearest));
    PlaySound = true;
    return true;
}

void SliderHandle::MoveTo(float x) {
    GetTransform().SetLocalPosition({x, GetTransform().LocalPosition().y, 0});
}

}  // namespace Zarel::Ui
