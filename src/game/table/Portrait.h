#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Motor {
class Sprite;
}

/// Changes the expression of whoever the sprite renderer beside it shows at the start, so that one animation serves all
/// the avatars.
class Portrait final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<Portrait>& type);

    enum class Expression { Idle, Blink, Queen, Jack };

    /// A folder for each character, with the pictures `idle`, `blink`, `queen` and `jack`. Any other picture is left
    /// as it is.
    std::vector<std::string> Characters;

    Expression Mood() const { return mood; }
    void SetMood(Expression value);

private:
    void Start() override;

    Expression mood = Expression::Idle;
    std::vector<std::shared_ptr<Motor::Sprite>> pictures;  ///< By expression.
};

void Describe(Base::TypeBuilder<Portrait::Expression>& type);
