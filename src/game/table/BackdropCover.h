#pragma once

#include "engine/scene/Component.h"

namespace Motor {
class Camera;
}

/// Beside the camera of the table, which covers all it sees with its felt. While that is the whole window, the
/// backdrop's camera behind it (on an object tagged "Backdrop") would only draw what the felt hides, so it is off.
class BackdropCover final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<BackdropCover>& type);

    static constexpr std::string_view BackdropTag = "Backdrop";

private:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    bool CoversTheWindow() const;
    void ShowBackdrop(bool shown) const;

    Motor::Ref<Motor::Camera> backdrop;
};
