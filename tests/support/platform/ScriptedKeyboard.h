#pragma once

#include "base/Services.h"
#include "platform/Keyboard.h"

namespace Testing {

/// A keyboard that shows nothing: the test types by changing the entry.
class ScriptedKeyboard final : public Platform::Keyboard {
public:
    static ScriptedKeyboard& Install() { return Base::Services::Emplace<Platform::Keyboard, ScriptedKeyboard>(); }

    using Keyboard::OpenEntry;

private:
    void Show() override {}
};

}  // namespace Testing
