#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "platform/Keyboard.h"

namespace Zarel::Ui {

class ScrollController;
class TextBox;

/// Edits the text box on its object with the on-screen keyboard.
class EditText final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<EditText>& type);

    /// Always none: the platform's keyboard keeps track of the focus itself.
    static Motor::Ref<EditText> CurrentEditText() { return nullptr; }

    Base::Event<const std::string&> TextChanged;  ///< Raised when an edit is confirmed.

    Motor::Ref<ScrollController> Scroller;  ///< The one that holds the field, if any.
    std::string Placeholder;
    std::string DefaultText;  ///< Stands in for an empty text that is confirmed.
    int MaxLength = -1;       ///< In characters; negative for no limit.
    Platform::KeyboardType KeyboardType = Platform::KeyboardType::ASCIICapable;

    /// Opens the keyboard. Also a message.
    void ToggleEdit();
    bool IsEditing() const { return entry != nullptr; }

private:
    void Update() override;

    void ScrollIntoView(const TextBox& box) const;

    std::shared_ptr<Platform::TextEntry> entry;
};

}  // namespace Zarel::Ui
