#pragma once

#include "engine/core/Color.h"
#include "ui/controls/Button.h"

namespace Motor {
class Sprite;
}

namespace Zarel::Ui {

/// Shows its state in the nine-slice beside it, and tints and lowers a label or an icon to match. Until the first
/// change it looks as its template made it.
class NinePointButton : public Button {
public:
    struct StateProperties {
        static void Describe(Base::TypeBuilder<StateProperties>& type);

        std::shared_ptr<Motor::Sprite> Image;  ///< Without one the whole record gives way to a plainer state's.
        Motor::Color TextOrIconColor = Motor::Color::White;
        float TextOrIconOffsetAsPercent = 0;  ///< Downwards, as a fraction of the button's height.
    };

    static void Describe(Base::TypeBuilder<NinePointButton>& type);

    /// The label or icon, read at creation. By default the first text box here or below, or else the first sprite.
    Motor::Ref<Motor::SceneObject> ModificationTarget;

    const StateProperties& UpProperties() const { return up; }
    const StateProperties& DownProperties() const { return down; }
    const StateProperties& SelectedProperties() const { return selected; }
    const StateProperties& DisabledProperties() const { return disabled; }
    const StateProperties& DownSelectedProperties() const { return downSelected; }
    const StateProperties& DisabledSelectedProperties() const { return disabledSelected; }
    void SetUpProperties(StateProperties value) { Store(up, std::move(value)); }
    void SetDownProperties(StateProperties value) { Store(down, std::move(value)); }
    void SetSelectedProperties(StateProperties value) { Store(selected, std::move(value)); }
    void SetDisabledProperties(StateProperties value) { Store(disabled, std::move(value)); }
    void SetDownSelectedProperties(StateProperties value) { Store(downSelected, std::move(value)); }
    void SetDisabledSelectedProperties(StateProperties value) { Store(disabledSelected, std::move(value)); }

    /// What is shown in that state: `Selected`, `Down` and `Disabled` are dropped in turn until there is an image.
    const StateProperties& GetStateProperties(ControlState forState) const;

    /// States that are both down and disabled have no record: those are refused with a warning.
    void SetStateProperties(ControlState forState, StateProperties properties);
    void SetImage(ControlState forState, std::shared_ptr<Motor::Sprite> image);

private:
    using Record = StateProperties NinePointButton::*;

    static Record RecordFor(ControlState forState);

    void OnCreate() override;
    void Start() override;

    const StateProperties& Stored(ControlState forState) const;
    void Store(StateProperties& record, StateProperties value);
    void Redraw();

    StateProperties up;
    StateProperties down;
    StateProperties selected;
    StateProperties disabled;
    StateProperties downSelected;
    StateProperties disabledSelected;

    Motor::Ref<Motor::SceneObject> textOrIcon;
    float startTextOrIconY = 0;
    float heightAtStart = 0;
};

}  // namespace Zarel::Ui
