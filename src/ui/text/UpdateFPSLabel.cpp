#include "ui/text/UpdateFPSLabel.h"

#include "base/Arithmetic.h"
#include "base/Reflection.h"
#include "engine/core/Time.h"
#include "ui/text/TextBox.h"

namespace Zarel::Ui {

void UpdateFPSLabel::Describe(Base::TypeBuilder<UpdateFPSLabel>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
}

void UpdateFPSLabel::Start() {
    frameRate = static_cast<float>(Motor::Time::TargetFrameRate());
}

void UpdateFPSLabel::Update() {
    constexpr float SmoothingSeconds = 0.2f;
    const float seconds = Motor::Time::UnscaledDelta();
    if (seconds <= 0)
        return;
    frameRate += seconds / (seconds + SmoothingSeconds) * (1 / seconds - frameRate);
    if (const int rounded = Base::RoundSaturating(frameRate); std::exchange(lastFrameRate, rounded) != rounded)
        GetComponent<TextBox>()->SetText(std::to_string(rounded) + " fps");
}

}  // namespace Zarel::Ui
