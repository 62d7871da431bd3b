#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "ui/touch/BrisvaleTouch.h"
#include "ui/touch/TouchEvent.h"

#include <bitset>
#include <vector>

namespace Zarel::Ui {

/// Where all touch input enters. It sits beside the main camera, which is at x = y = 0. Each frame it offers every
/// phase to the listeners, and then hands what they left to the controls that the touches began on.
class TouchDispatcher : public Motor::Component {
public:
    struct TouchOccurredEventArgs {
        const Ui::TouchEvent TouchEvent;
        const TouchList Touches;  ///< The whole table by finger id: empty slots and other phases included.
        bool Handled = false;     ///< Keeps this phase from the controls in this frame.
    };

    static void Describe(Base::TypeBuilder<TouchDispatcher>& type);

    /// Shared by all dispatchers, and raised once for each phase that some touch is in.
    static Base::Event<TouchDispatcher&, TouchOccurredEventArgs&>& TouchOccurred();

    /// Switches the scene's dispatcher, if it has one. Off cancels the touches in progress; a finger that is still
    /// down when it comes on again is ignored until it lifts.
    static void SetEnabled(bool touchDispatcherShouldBeEnabled);

    Motor::Ref<Motor::SceneObject> RootObject;  ///< The root of the layout tree.

    /// Back to front; they become the engine's at creation. Left empty, the engine's stay as they are.
    std::vector<std::string> SortingLayerNames;

    /// Delivers `Canceled` for every touch and forgets them. Called from a handler, it ends the frame's deliveries.
    void CancelAllTouches();

    /// Whether this very record is still tracked.
    bool TouchIsValid(const BrisvaleTouch* touch) const;

protected:
    /// Answers whether a listener handled it.
    virtual bool OnTouchOccurred(const TouchEvent& event, TouchList touches);

private:
    using Touches = std::vector<std::shared_ptr<BrisvaleTouch>>;
    using PhaseSet = std::bitset<static_cast<std::size_t>(Motor::TouchPhase::Canceled) + 1>;

    struct Delivery {
        Motor::Ref<Control> Target;
        Touches Held;
    };

    void OnCreate() override;
    void Update() override;
    void OnDisable() override;

    Motor::Vector2 ToUiCoordinates(Motor::Vector2 pixels, bool relative) const;
    void Track(const Motor::Touch& touch);
    void HandleTouches();
    PhaseSet OfferToListeners();
    std::vector<Delivery> GroupByControl(PhaseSet consumed);
    Motor::Ref<Control> HitTest(const BrisvaleTouch& touch) const;

    Motor::Vector2 screenSize;
    Touches activeTouches{4};  ///< By finger id.
    bool touchesCanceled = false;
    bool canceling = false;
};

}  // namespace Zarel::Ui
