/*
 * Lets the player type a line in a GUI dialog while the caller polls a shared entry. Open cancels
 * the entry before, keeps only a weak reference to the new one and has Show put up a fresh window.
 * The window looks the entry up anew each time it draws, writes text and status into it, and
 * removes itself once the entry is settled or dropped.
 */
#include "platform/Keyboard.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/gui/Gui.h"
#include "engine/input/InputQueue.h"
#include "engine/scene/SceneObject.h"

namespace Platform {
namespace {

class GuiKeyboard final : public Keyboard {
    class Window final : public Motor::Component {
    public:
        explicit Window(const GuiKeyboard& keyboard) : keyboard(keyboard) {}

    private:
        void OnGui() override {
            const auto entry = keyboard.OpenEntry();
            // Nothing is found once the holder has dropped the entry or its status has left Open,
            // so an answer given in one OnGui takes the window down in the next.
            if (!entry)
                return Object().Destroy();
            if (Motor::Gui::Instance().Dialog({.Owner = this, .Title = entry->Placeholder},
                                              [&] { DrawContent(*entry); }))
                entry->Status = TextEntry::State::Canceled;
        }

        void DrawContent(TextEntry& entry) {
            Motor::Gui& gui = Motor::Gui::Instance();
            // Only the first drawing moves the focus, and it does so before the field is drawn.
            if (!std::exchange(focused, true))
                gui.FocusNextField();
            entry.Text = gui.TextField(entry.Text);
            gui.Row([&] {
                const auto& keys = Motor::InputQueue::Instance().Frame().Pressed;
                if (gui.Button("OK", {.Tone = Motor::GuiTone::Accent}) ||
                    keys.test(static_cast<std::size_t>(Motor::Key::Enter)))
                    entry.Status = TextEntry::State::Confirmed;
                if (gui.Button("Cancel"))
                    entry.Status = TextEntry::State::Canceled;
            });
        }

        const GuiKeyboard& keyboard;
        bool focused = false;
    };

    void Show() override {
        if (window)
            window->Object().Destroy();
        Motor::SceneObject& object = Motor::SceneObject::Create("Keyboard");
        // A scene load would otherwise take the window away while the entry still counts as open.
        object.SurviveSceneLoads();
        window = object.AddComponent<Window>(*this);
    }

    Motor::Ref<Window> window;
};

}  // namespace

void Describe(Base::TypeBuilder<KeyboardType>& type) {
    type.Enumerators(
        {"Default", "ASCIICapable", "NumbersAndPunctuation", "URL", "NumberPad", "PhonePad", "EmailAddress"});
}

Keyboard& Keyboard::Instance() {
    return Base::Services::Get<Keyboard>();
}

std::unique_ptr<Keyboard> Keyboard::CreateDefault() {
    return std::make_unique<GuiKeyboard>();
}

std::shared_ptr<TextEntry> Keyboard::Open(TextEntry entry) {
    // Has to run before current is overwritten, since the old entry cannot be reached from here
    // afterwards and its holder would go on waiting.
    if (const auto before = OpenEntry())
        before->Status = TextEntry::State::Canceled;
    auto opened = std::make_shared<TextEntry>(std::move(entry));
    current = opened;
    Show();
    return opened;
}

std::shared_ptr<TextEntry> Keyboard::OpenEntry() const {
    auto entry = current.lock();
    return entry && entry->Status == TextEntry::State::Open ? entry : nullptr;
}

}  // namespace Platform
