#pragma once

#include "engine/graphics/Roster.h"
#include "engine/scene/Component.h"

namespace Motor {

/// The switch for input to a scene's canvas elements: whoever covers them disables it for that time.
class EventSystem final : public Component {
public:
    static void Describe(Base::TypeBuilder<EventSystem>& type);

    /// The first enabled one, if any.
    static Ref<EventSystem> Current() {
        const auto& enabled = Roster<EventSystem>::Members();
        return enabled.empty() ? nullptr : enabled.front();
    }

private:
    void OnEnable() override { Roster<EventSystem>::Join(*this); }
    void OnDisable() override { Roster<EventSystem>::Leave(*this); }
};

}  // namespace Motor
