#pragma once

#include "ui/touch/TouchDispatcher.h"
#include "ui/touch/TouchResponder.h"

namespace Zarel::Ui {

/// While enabled, sees every touch before the controls do; a phase that it handles does not reach them. Its plural
/// handlers get the dispatcher's whole table, empty slots included, and its singular ones follow finger 0.
class TouchEventListener : public Motor::Component, protected TouchResponder {
public:
    static void Describe(Base::TypeBuilder<TouchEventListener>& type);

    bool AutomaticallyHandleTouchBegan = false;  ///< Swallows every touch that begins.
    bool IgnoreHandledEvent = true;              ///< Stays out of what an earlier listener has handled.

protected:
    void OnEnable() override;
    void OnDisable() override;

    bool TouchesBegan(TouchList /*touches*/) override { return AutomaticallyHandleTouchBegan; }

private:
    void TouchOccurred(TouchDispatcher& sender, TouchDispatcher::TouchOccurredEventArgs& args);
};

}  // namespace Zarel::Ui
