#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Ui {
class Control;
class ScrollController;
}  // namespace Zarel::Ui

/// Lets two buttons turn the pages of a vertical scroller, and disables each at its end.
class PageTurner final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<PageTurner>& type);

    Motor::Ref<Zarel::Ui::ScrollController> Scroller;
    Motor::Ref<Zarel::Ui::Control> PreviousButton;
    Motor::Ref<Zarel::Ui::Control> NextButton;

    void Turn(int pages);

private:
    void Update() override;

    /// The page that shows, or is on its way.
    int Page() const;
    int Nearest(int page) const;
};
