#pragma once

#include "base/reflection/Forward.h"

#include <memory>
#include <string>

namespace Platform {

/// The keys that are offered. A desktop has them all.
enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, EmailAddress };

void Describe(Base::TypeBuilder<KeyboardType>& type);

/// One line of plain text being typed, without autocorrection. Poll it; dropping it closes the keyboard.
struct TextEntry {
    enum class State { Open, Confirmed, Canceled };

    std::string Text;         ///< May be changed while the keyboard is open.
    std::string Placeholder;  ///< Says what to type. The desktop shows it above the field.
    KeyboardType Type = KeyboardType::Default;
    State Status = State::Open;
};

/// The on-screen keyboard. On the desktop the GUI shows a text field, and frames go on meanwhile.
class Keyboard {
public:
    static Keyboard& Instance();
    static std::unique_ptr<Keyboard> CreateDefault();

    virtual ~Keyboard() = default;

    /// Cancels the entry before, if that is still open.
    std::shared_ptr<TextEntry> Open(TextEntry entry);

protected:
    /// Null while the keyboard is closed.
    std::shared_ptr<TextEntry> OpenEntry() const;

private:
    virtual void Show() = 0;

    std::weak_ptr<TextEntry> current;
};

}  // namespace Platform
