// Shows the scene "Stage" of the bundle whose path it is given, without the game, and logs what the player does.

#include "ControlReporter.h"
#include "base/Reflection.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "engine/RegisterTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/desktop/DesktopHost.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/preferences/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/resources/bundles/Bundle.h"
#include "engine/scene/Scene.h"
#include "platform/Alerts.h"
#include "platform/Directories.h"
#include "platform/LaunchOptions.h"
#include "ui/RegisterTypes.h"

#include <fmt/format.h>

namespace Stage {

using namespace Motor;

/// Turns about y for as long as it is enabled.
class Spinner final : public Component {
public:
    static void Describe(Base::TypeBuilder<Spinner>& type) {
        // Lets templates create the component, which is how a scene can contain it.
        type.Extends<Component>().Constructible(Base::Audience::Templates);
    }

private:
    // The angle comes from the clock, not from a running sum: at time 2 it is 180, however long
    // the spinner was disabled, and all spinners stay in step.
    void Update() override { GetTransform().SetLocalEulerAngles({0, Time::Now() * 90, 0}); }
};

/// Lets the mouse carry whatever has a collider, and reports the life of the app.
class Reporter final : public Component {
public:
    static void Describe(Base::TypeBuilder<Reporter>& type) {
        type.Extends<Component>().Constructible(Base::Audience::Templates);
    }

private:
    void Update() override {
        for (const Touch& touch : Input::Touches())
            Follow(touch);
        if (Input::KeyReleased(Key::Escape))
            Log::Info("Back");
    }

    void Follow(const Touch& touch) {
        // The ray is cast only when a touch begins; later phases move whatever that found, even if
        // the pointer slips off it. There is one carried collider for all touches, so a second
        // touch that begins replaces it.
        if (touch.Phase == TouchPhase::Began) {
            const auto hit = Physics::Raycast(Camera::Main()->ScreenPointToRay(touch.Position));
            carried = hit ? hit->Collider : nullptr;
            Log::Info(hit ? "Touched " + carried->Object().Name : "Touched nothing");
        }
        // A touch that began on nothing stays without effect until the next one begins.
        if (!carried)
            return;
        const Vector2 place = Camera::Main()->ScreenToWorldPoint({touch.Position, 0});
        // The object's position jumps to the pointer, wherever on the collider it was grabbed, and
        // its depth becomes 0.
        carried->GetTransform().SetPosition({place, 0});
        if (touch.Phase == TouchPhase::Ended)
            Log::Info(fmt::format("Dropped at {:.0f}, {:.0f}", place.x, place.y));
    }

    void OnPause(bool paused) override { Log::Info(paused ? "Paused" : "Resumed"); }
    void OnQuit() override { Log::Info("Quitting"); }

    Ref<BoxCollider> carried;
};

/// One widget of each kind.
class Sampler final : public Component {
public:
    static void Describe(Base::TypeBuilder<Sampler>& type) {
        type.Extends<Component>().Constructible(Base::Audience::Templates);
    }

private:
    void OnGui() override {
        Gui& gui = Gui::Instance();
        // The returned area is passed in again next time, so a window that has been moved stays
        // where it was put.
        area = gui.Window({.Title = "100% ## Sampler", .Area = area}, [&] {
            if (gui.Button("Ask", {.Tone = GuiTone::Accent}))
                Ask();
            // The preference itself holds the text between calls, so the name needs no field here.
            EditName(gui.TextField(Preferences::GetString("name"), 8));
            scrolled = gui.ScrollView(scrolled, [&] { DrawRest(gui); });
        });
    }

    void DrawRest(Gui& gui) {
        gui.Label(
            "Plain, <b>bold</b>, <i>italic</i>, <size=36>large</size> and <color=yellow>tinted</color> text: é ♥");
        gui.Row([&] {
            gui.Image(*Resources::Require<Sprite>("art/icons/trophies"), {.Width = 48, .Height = 48});
            checked = gui.Toggle("Toggle", checked);
            fraction = gui.Slider(fraction, 0, 1);
        });
        choice = gui.SelectionGrid(choice, std::vector<std::string>{"Left", "Right", "Across"}, 3);
        // Follows the slider above within the same call, as both use the same fraction.
        gui.ProgressBar(fraction);
        for (int entry = 1; entry <= 5; ++entry)
            gui.Panel([&] { gui.SelectableText(fmt::format("Entry {}", entry)); });
    }

    static void EditName(const std::string& name) {
        // Compared before it is stored, since afterwards the two would be equal. This logs each
        // edit once rather than on every call.
        if (name != Preferences::GetString("name"))
            Log::Info("Name: " + name);
        Preferences::SetString("name", name);
    }

    static void Ask() {
        Log::Info("Asking");
        Platform::Alerts::Instance().Show(
            {"A Question", "Would you like to shoot the moon tonight?", {"Yes", "Later", "Never"}},
            [](std::optional<int> button) { Log::Info(fmt::format("Answer {}", button.value_or(-1))); });
    }

    Rect area{760, 40, 480, 640};
    Vector2 scrolled{};
    bool checked = true;
    float fraction = 0.6f;
    int choice = 1;
};

}  // namespace Stage

int main(int argc, char** argv) {
    using namespace Stage;
    // Skips the program's own name, so only real arguments are parsed.
    const auto options = Platform::LaunchOptions::Parse(std::vector<std::string_view>(argv + 1, argv + argc));
    // Comes before everything that lives among the services, and lasts until main ends.
    const Base::Services services;
    Log::SetEcho(Log::Echo::Everything);
    Application::Instance().SetDirectories(Platform::DesktopDirectories("stage"));
    RegisterTypes();
    Zarel::Ui::RegisterTypes();
    // The component types must be known before the scene is loaded, because the scene creates
    // them.
    Base::TypeRegistry::Instance().Add<Spinner, Reporter, Sampler, ControlReporter>();

    DesktopHost& host = DesktopHost::Open(
        {.Title = "Stage", .Icon = "art/window-icon", .Size = options.Size, .Fullscreen = options.Fullscreen});
    // The bundle's path arrives as the launch URL. Without one, value() throws and the stage does
    // not start. The bundle is opened before the load because it holds the scene.
    Bundle::Open(Base::ReadFile(options.Intent.Url.value()), "stage");
    Scene::Instance().Load("Stage");
    host.Run();
}
