#include "ui/touch/TouchDispatcher.h"

#include "base/Reflection.h"
#include "base/ScopeExit.h"
#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Scene.h"
#include "ui/controls/Control.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/touch/ModalInput.h"

#include <algorithm>

namespace Zarel::Ui {
namespace {

using Motor::TouchPhase;
using enum Motor::TouchPhase;

constexpr int HighestFingerId = 50;
constexpr TouchPhase Phases[] = {Began, Moved, Stationary, Ended, Canceled};

struct Listeners {
    Base::Event<TouchDispatcher&, TouchDispatcher::TouchOccurredEventArgs&> TouchOccurred;
};

std::size_t Bit(TouchPhase phase) {
    return static_cast<std::size_t>(phase);
}

auto IsIn(TouchPhase phase) {
    return [phase](const std::shared_ptr<BrisvaleTouch>& touch) { return touch && touch->Phase() == phase; };
}

}  // namespace

void TouchDispatcher::Describe(Base::TypeBuilder<TouchDispatcher>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("RootObject", &TouchDispatcher::RootObject)
        .Field("SortingLayerNames", &TouchDispatcher::SortingLayerNames);
}

Base::Event<TouchDispatcher&, TouchDispatcher::TouchOccurredEventArgs&>& TouchDispatcher::TouchOccurred() {
    return Base::Services::Get<Listeners>().TouchOccurred;
}

void TouchDispatcher::SetEnabled(bool touchDispatcherShouldBeEnabled) {
    if (const auto dispatcher = Motor::Scene::Instance().FindComponent<TouchDispatcher>())
        dispatcher->Component::SetEnabled(touchDispatcherShouldBeEnabled);
}

void TouchDispatcher::CancelAllTouches() {
    if (touchesCanceled || canceling)
        return;
    canceling = true;
    const Base::ScopeExit finish([this] {
        std::ranges::fill(activeTouches, nullptr);
        touchesCanceled = true;
        canceling = false;
    });
    for (const auto& touch : activeTouches)
        if (touch)
            touch->Cancel();
    HandleTouches();
}

bool TouchDispatcher::TouchIsValid(const BrisvaleTouch* touch) const {
    return touch && std::ranges::any_of(activeTouches, [touch](const auto& active) { return active.get() == touch; });
}

bool TouchDispatcher::OnTouchOccurred(const TouchEvent& event, TouchList touches) {
    TouchOccurredEventArgs args{event, touches};
    TouchOccurred()(*this, args);
    return args.Handled;
}

void TouchDispatcher::OnCreate() {
    screenSize = Motor::Screen::Size();
    if (!SortingLayerNames.empty())
        SizeBehavior::UpdateLayerNames(SortingLayerNames);
}

void TouchDispatcher::Update() {
    // A scene loaded while a dialog or the console is open brings a dispatcher of its own, which must wait too.
    if (ModalInput::Instance().Held()) {
        ModalInput::Instance().Reassert();
        return;
    }
    for (const Motor::Touch& touch : Motor::Input::Touches())
        Track(touch);
    HandleTouches();
    std::ranges::replace_if(activeTouches, IsIn(Ended), nullptr);
    std::ranges::replace_if(activeTouches, IsIn(Canceled), nullptr);
}

void TouchDispatcher::OnDisable() {
    CancelAllTouches();
}

Motor::Vector2 TouchDispatcher::ToUiCoordinates(Motor::Vector2 pixels, bool relative) const {
    const float unitsPerPixel = 2 * GetComponent<Motor::Camera>()->OrthographicSize / screenSize.y;
    return (relative ? pixels : pixels - screenSize / 2.0f) * unitsPerPixel;
}

void TouchDispatcher::Track(const Motor::Touch& touch) {
    if (touch.FingerId < 0 || touch.FingerId > HighestFingerId) {
        Motor::Log::Warning("Way too many touches. Ignoring touch " + std::to_string(touch.FingerId));
        return;
    }
    const auto slot = static_cast<std::size_t>(touch.FingerId);
    activeTouches.resize(std::max(activeTouches.size(), slot + 1));

    const BrisvaleTouch::CoordinateScaler scaler{this, &TouchDispatcher::ToUiCoordinates};
    if (auto& record = activeTouches[slot])
        record->Update(touch, scaler);
    else if (touch.Phase == Began)
        record = std::make_shared<BrisvaleTouch>(touch, scaler);
}

// Every handler is guarded: an error that cut this short would leave other controls pressed for good.
void TouchDispatcher::HandleTouches() {
    touchesCanceled = false;
    for (const auto& [target, held] : GroupByControl(OfferToListeners())) {
        for (const TouchPhase phase : Phases) {
            Touches inPhase;
            std::ranges::copy_if(held, std::back_inserter(inPhase), IsIn(phase));
            if (Control* control = target.Get(); control && !inPhase.empty())
                Motor::Log::Guard([&] { control->TouchEvent({*this, phase}, inPhase); });
            if (touchesCanceled)
                return;
        }
    }
}

TouchDispatcher::PhaseSet TouchDispatcher::OfferToListeners() {
    PhaseSet consumed;
    for (const TouchPhase phase : Phases)
        if (std::ranges::any_of(activeTouches, IsIn(phase)) && !TouchOccurred().Empty())
            Motor::Log::Guard([&] { consumed[Bit(phase)] = OnTouchOccurred({*this, phase}, activeTouches); });
    return consumed;
}

std::vector<TouchDispatcher::Delivery> TouchDispatcher::GroupByControl(PhaseSet consumed) {
    std::vector<Delivery> deliveries;
    for (const auto& touch : activeTouches) {
        if (!touch || touch->Phase() == Stationary || consumed[Bit(touch->Phase())])
            continue;
        if (touch->Phase() == Began && !touch->TouchedControl)
            Motor::Log::Guard([&] { touch->TouchedControl = HitTest(*touch); });
        if (!touch->TouchedControl)
            continue;

        const auto known = std::ranges::find(deliveries, touch->TouchedControl, &Delivery::Target);
        if (known == deliveries.end())
            deliveries.push_back({touch->TouchedControl, {touch}});
        else
            known->Held.push_back(touch);
    }
    return deliveries;
}

Motor::Ref<Control> TouchDispatcher::HitTest(const BrisvaleTouch& touch) const {
    if (const auto root = RootObject ? RootObject->GetComponent<SizeBehavior>() : nullptr)
        return root->HitTest(touch);
    Motor::Log::Warning("No root object or no size info on root object; touch events will not work!");
    return nullptr;
}

}  // namespace Zarel::Ui
