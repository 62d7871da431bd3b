#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Ui {

/// Shows the smoothed frame rate in the text box on its object.
class UpdateFPSLabel final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<UpdateFPSLabel>& type);

private:
    void Start() override;
    void Update() override;

    float frameRate = 0;
    int lastFrameRate = 0;
};

}  // namespace Zarel::Ui
