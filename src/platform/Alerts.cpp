/*
 * Holds alerts in a queue and draws the front one each frame until a button or the back key closes
 * it. `Show` creates the window when there is none and adds to its queue; `Close` takes the front
 * alert off, then gives its answer. The window destroys itself with its last alert, and the next
 * `Show` makes another.
 */
#include "platform/Alerts.h"

#include "base/Services.h"
#include "engine/gui/Gui.h"
#include "engine/scene/SceneObject.h"

#include <deque>

namespace Platform {
namespace {

using Motor::Gui;

/// Shows the oldest of the alerts that wait, and goes when none is left.
class AlertWindow final : public Motor::Component {
public:
    void Add(Alert alert, Alerts::Answer answer) { waiting.push_back({std::move(alert), std::move(answer)}); }

private:
    struct Entry {
        Platform::Alert Alert;
        Alerts::Answer Answer;
    };

    void OnGui() override {
        // The queue is not empty here: `Show` adds an alert as soon as it has made the window, and
        // `Close` destroys the window with the last one.
        const Alert& alert = waiting.front().Alert;
        std::optional<int> pressed;
        // The alert's address stays the same while others are added, since `push_back` on a deque
        // does not move its elements.
        const bool backedOut = Gui::Instance().Dialog({.Owner = &alert, .Title = alert.Title, .Width = 320},
                                                      [&] { pressed = DrawContent(alert); });
        // This tests whether there is an index, not its value, so button 0 counts. After the back
        // key `pressed` is empty, and the answer is told none.
        if (pressed || backedOut)
            Close(pressed);
    }

    std::optional<int> DrawContent(const Alert& alert) {
        Gui& gui = Gui::Instance();
        scrolled = gui.ScrollView(
            scrolled, [&] { gui.Label(alert.Message, {.Align = Motor::GuiAlign::Center, .RichText = false}); });
        gui.Space(Gui::WindowPadding() / 2);

        std::optional<int> pressed;
        gui.Row([&] {
            for (int index = 0; const std::string& title : alert.Buttons) {
                const auto tone = index == 0 ? Motor::GuiTone::Accent : Motor::GuiTone::Normal;
                if (gui.Button(title, {.Tone = tone, .RichText = false}))
                    pressed = index;
                ++index;
            }
        });
        return pressed;
    }

    void Close(std::optional<int> pressed) {
        // Moved out before the pop destroys its entry. It is called last because it may show
        // another alert, and by then the queue and the window's fate are settled.
        const Alerts::Answer answer = std::move(waiting.front().Answer);
        waiting.pop_front();
        // The next alert starts at the top of its message.
        scrolled = {};
        if (waiting.empty())
            Object().Destroy();
        if (answer)
            answer(pressed);
    }

    std::deque<Entry> waiting;
    Motor::Vector2 scrolled{};
};

class GuiAlerts final : public Alerts {
public:
    void Show(Alert alert, Answer answer) override {
        // A window that has closed its last alert may still exist while doomed; an alert added to
        // it would be lost.
        if (!window || window->Doomed()) {
            Motor::SceneObject& object = Motor::SceneObject::Create("Alerts");
            // Otherwise a scene load would take the waiting alerts and their answers with it.
            object.SurviveSceneLoads();
            window = object.AddComponent<AlertWindow>();
        }
        window->Add(std::move(alert), std::move(answer));
    }

private:
    Motor::Ref<AlertWindow> window;
};

}  // namespace

Alerts& Alerts::Instance() {
    return Base::Services::Get<Alerts>();
}

std::unique_ptr<Alerts> Alerts::CreateDefault() {
    return std::make_unique<GuiAlerts>();
}

}  // namespace Platform
