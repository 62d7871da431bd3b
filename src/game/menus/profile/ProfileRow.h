/*
 * Pairs a plain entry with the scene component that shows it, whose references a template can fill
 * in.
 */
#pragma once

#include "base/time/DateTime.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Zarel::Ui {
class TextBox;
}

/// An achievement or a leaderboard, and how the player stands in it.
class ProfileRow final : public Motor::Component {
public:
    struct Entry {
        // Both views borrow their characters, which must outlive the entry.
        std::string_view Name;
        std::string_view Description;
        std::string Value;
        // Empty until it is earned, and that alone makes the row show as locked.
        std::optional<Base::DateTime> Earned;
    };

    static void Describe(Base::TypeBuilder<ProfileRow>& type);

    Motor::Ref<Zarel::Ui::TextBox> Name;
    Motor::Ref<Zarel::Ui::TextBox> Description;
    Motor::Ref<Zarel::Ui::TextBox> Value;
    Motor::Ref<Zarel::Ui::TextBox> Date;
    Motor::Ref<Motor::SceneObject> Earned;
    Motor::Ref<Motor::SceneObject> Locked;

    void Show(const Entry& entry);
};
