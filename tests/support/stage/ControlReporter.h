/*
 * Turns the events of neighbouring controls on the same object into log lines that start with the
 * object's name. Button and drag events arrive as messages by name, slider changes through a
 * subscription made at the start, and scrolling is polled in each update from the start of a drag
 * until the scroller rests.
 */
#pragma once

#include "base/Reflection.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/controls/ValueSlider.h"
#include "ui/scrolling/ScrollController.h"

#include <fmt/format.h>

namespace Stage {

/// Logs what the button, slider or scroller beside it does.
class ControlReporter final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<ControlReporter>& type) {
        type.Extends<Component>().Constructible(Base::Audience::Templates);
        type.Message("OnControlStateChanged", &ControlReporter::OnStateChanged)
            .Message("OnClick", &ControlReporter::OnClick)
            .Message("DragStart", &ControlReporter::OnDragStart);
    }

private:
    void Start() override {
        // The slider is optional, so the reporter also fits objects without one.
        if (const auto slider = GetComponent<Zarel::Ui::ValueSlider>())
            slider->ValueChange += {this, &ControlReporter::OnValueChange};
    }

    void Update() override {
        if (!scrolling)
            return;
        const auto& scroller = *GetComponent<Zarel::Ui::ScrollController>();
        // With 3 pages the limit is 2.4. This is logged in every update spent beyond it, not once
        // for each pull.
        if (scroller.CurrentPageX() > static_cast<float>(scroller.PageCountX()) - 0.6f)
            Report("is pulled past its end");
        // Clearing the flag makes the resting place a single line for each drag.
        if (!scroller.Scrolling() && scroller.SnapToPageX()) {
            Report(fmt::format("rests at {:.2f}", scroller.CurrentPageX()));
            scrolling = false;
        }
    }

    void OnStateChanged() {
        const auto control = GetComponent<Zarel::Ui::Control>();
        // Down wins over selected, so a selected control that is held reports "is down".
        Report(control->Down() ? "is down" : control->Selected() ? "is selected" : "is up");
    }

    void OnClick() { Report("clicked"); }
    void OnDragStart() { scrolling = true; }

    void OnValueChange(Zarel::Ui::ValueSlider& /*slider*/, const Zarel::Ui::ValueChangeEventArgs& change) {
        Report(fmt::format("is at {}", change.Value));
    }

    void Report(const std::string& news) const { Motor::Log::Info(Object().Name + " " + news); }

    bool scrolling = false;
};

}  // namespace Stage
