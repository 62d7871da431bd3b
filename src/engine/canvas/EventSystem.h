#pragma once

#include "engine/scene/Component.h"

namespace Motor {

/// The switch for input to a scene's canvas elements: whoever covers them disables it for that time.
class EventSystem final : public Component {
public:
    static void Describe(Base::TypeBuilder<EventSystem>& type);

    /// The first enabled one, if any.
    static Ref<EventSystem> Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Motor
