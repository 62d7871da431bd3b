#pragma once

#include "base/Variant.h"
#include "base/threads/SharedEvent.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Util {

/// The lifecycle hub: pause, focus and quit as events, the links that open the app, and the platform's named answers.
/// Any thread may subscribe to the events; all else, the first use included, belongs to the main thread.
class Oskarn {
public:
    /// Given the answer's user data, which may be null.
    using Callback = Base::Delegate<void(const Base::DictionaryPtr&)>;

    /// The scene object that takes the platform's messages "NativeCallback" and "HandleURL".
    static constexpr std::string_view ObjectName = "Oskarn";

    static Oskarn& Instance();

    Oskarn();

    Base::SharedEvent<> OnPause;
    Base::SharedEvent<> OnResume;
    Base::SharedEvent<> OnFocus;
    Base::SharedEvent<> OnUnfocus;
    Base::SharedEvent<> OnShutdown;

    /// For links that arrive while the app runs. The one that launched it is in `LastHandledURL` from the start.
    Base::SharedEvent<const std::string&> OnHandleURL;
    std::optional<std::string> LastHandledURL;

    /// Lower priorities run first, and 0 is the plain event. An error in one action is logged and the rest still run.
    void RunOnPause(Base::Action action, int priority);
    void RemoveRunOnPause(const Base::Action& action, int priority);
    void RunOnShutdown(Base::Action action, int priority);
    void RemoveRunOnShutdown(const Base::Action& action, int priority);

    /// Both return a fresh name, for the platform to answer under.
    std::string RegisterOneShotCallback(Callback callback);
    std::string RegisterUniqueCallback(Callback callback, bool oneShot);

    /// Permanent callbacks run before one-shot ones, and within each kind the latest runs first.
    void RegisterCallback(const std::string& methodName, Callback callback, bool oneShot);
    void UnregisterCallback(const std::string& methodName, const Callback& callback);

    /// Has an effect only in an editor, which this engine lacks.
    void SimulateHandleURL(std::string_view /*url*/) {}

private:
    friend class OskarnBehaviour;

    using ActionsByPriority = std::map<int, Base::Event<>>;
    using CallbacksByName = std::map<std::string, std::vector<Callback>>;

    void Pause() const;
    void Shutdown() const;
    void NativeCallback(const std::string& json);
    void HandleURL();

    ActionsByPriority onPauseActions;
    ActionsByPriority onShutdownActions;
    CallbacksByName callbacks;
    CallbacksByName oneShotCallbacks;
};

}  // namespace Zarel::Util
