#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Motor {
class AudioClip;
}

namespace Zarel::Ui {

class SliderHandle;

struct ValueChangeEventArgs {
    int Value;
    int PreviousValue;
};

/// A horizontal slider with evenly spaced notches.
class ValueSlider : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<ValueSlider>& type);

    /// Gets a `SliderHandle` at creation, and needs what any control needs to be hit.
    Motor::Ref<Motor::SceneObject> SliderHandle;
    float HandleLeftX = 0;  ///< The handle's local x at the first notch.
    float HandleRightX = 0;
    int SliderPositions = 2;  ///< At least two.
    std::shared_ptr<Motor::AudioClip> TickSound;

    Base::Event<ValueSlider&, const ValueChangeEventArgs&> ValueChange;

    /// The handle's local x at each.
    std::vector<float> Notches() const;

    int SelectedItemIndex() const { return selectedIndex; }
    /// Puts the handle on that notch. Raises `ArgumentError` if there is no such notch.
    void SetSelectedItemIndex(int index);

protected:
    virtual void OnValueChange(const ValueChangeEventArgs& args) { ValueChange(*this, args); }

private:
    void OnCreate() override;

    float Notch(int index) const;

    int selectedIndex = 0;
    Motor::Ref<Ui::SliderHandle> handle;
};

}  // namespace Zarel::Ui
