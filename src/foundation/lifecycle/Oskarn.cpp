/*
 * Collects pause, shutdown and link subscriptions and dispatches the platform's JSON answers to
 * callbacks registered by name. The constructor makes a scene object with an OskarnBehaviour,
 * whose engine callbacks come back into the private methods here. Pause and shutdown merge a plain
 * event with a map of prioritized ones. Answers go through two tables, permanent and one-shot, and
 * entries of the second are removed once they have run.
 */
#include "foundation/lifecycle/Oskarn.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "base/crypto/SecureRandom.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/json/JSONObject.h"
#include "foundation/lifecycle/OskarnBehaviour.h"

#include <algorithm>

namespace Zarel::Util {
namespace {

/// Guards each action, because a late one may be what saves the player's game.
void RunEach(const std::vector<Base::Action>& actions) {
    for (const Base::Action& action : actions)
        Motor::Log::Guard(action);
}

// With actions at -5, 0 and 3, the first loop runs -5, the plain event stands for 0, and
// upper_bound(0) resumes at 3. An entry with key 0 in the map would be skipped, which is why the
// registering methods send priority 0 to the plain event.
void RunByPriority(const Base::SharedEvent<>& plain, const std::map<int, Base::Event<>>& prioritized) {
    auto next = prioritized.begin();
    for (; next != prioritized.end() && next->first < 0; ++next)
        RunEach(next->second.Handlers());
    RunEach(plain.Handlers());
    for (next = prioritized.upper_bound(0); next != prioritized.end(); ++next)
        RunEach(next->second.Handlers());
}

/// Each list is in the order of registration, and runs backwards.
using Callbacks = std::map<std::string, std::vector<Oskarn::Callback>>;

// Works on a copy of the list, so a callback may register or unregister under the same name while
// the loop runs. The copy is returned to tell the caller exactly which callbacks were called.
std::vector<Oskarn::Callback> CallAll(const Callbacks& table, const std::string& name,
                                      const Base::DictionaryPtr& userData) {
    const auto found = table.find(name);
    auto called = found == table.end() ? std::vector<Oskarn::Callback>() : found->second;
    std::for_each(called.rbegin(), called.rend(), [&](const Oskarn::Callback& callback) { callback(userData); });
    return called;
}

/// Removes the one that would run last of those equal to it.
void Remove(Callbacks& table, const std::string& name, const Oskarn::Callback& callback) {
    const auto entry = table.find(name);
    if (entry == table.end())
        return;
    if (const auto found = std::ranges::find(entry->second, callback); found != entry->second.end())
        entry->second.erase(found);
    // Dropping an emptied name lets NativeCallback see from empty() that nobody is listening.
    if (entry->second.empty())
        table.erase(entry);
}

}  // namespace

Oskarn& Oskarn::Instance() {
    return Base::Services::Get<Oskarn>();
}

// The hub is still under construction while the component is added, and OskarnBehaviour::OnCreate
// accordingly does not ask for the instance.
Oskarn::Oskarn() : LastHandledURL(Motor::Application::Instance().Launch.Url) {
    Base::TypeRegistry::Instance().Add<OskarnBehaviour>();
    Motor::SceneObject::Create(std::string(ObjectName)).AddComponent<OskarnBehaviour>();
}

void Oskarn::RunOnPause(Base::Action action, int priority) {
    if (priority == 0)
        OnPause += std::move(action);
    else
        onPauseActions[priority] += std::move(action);
}

// Indexing creates an empty entry for a priority that was not used before; running such an entry
// calls nothing.
void Oskarn::RemoveRunOnPause(const Base::Action& action, int priority) {
    if (priority == 0)
        OnPause -= action;
    else
        onPauseActions[priority] -= action;
}

void Oskarn::RunOnShutdown(Base::Action action, int priority) {
    if (priority == 0)
        OnShutdown += std::move(action);
    else
        onShutdownActions[priority] += std::move(action);
}

void Oskarn::RemoveRunOnShutdown(const Base::Action& action, int priority) {
    if (priority == 0)
        OnShutdown -= action;
    else
        onShutdownActions[priority] -= action;
}

std::string Oskarn::RegisterOneShotCallback(Callback callback) {
    return RegisterUniqueCallback(std::move(callback), true);
}

// The name is checked against the table it will go into. An empty callback still gets a name back,
// though RegisterCallback files nothing under it.
std::string Oskarn::RegisterUniqueCallback(Callback callback, bool oneShot) {
    std::string name = Base::NewGuid();
    while ((oneShot ? oneShotCallbacks : callbacks).contains(name))
        name = Base::NewGuid();
    RegisterCallback(name, std::move(callback), oneShot);
    return name;
}

void Oskarn::RegisterCallback(const std::string& methodName, Callback callback, bool oneShot) {
    if (callback)
        (oneShot ? oneShotCallbacks : callbacks)[methodName].push_back(std::move(callback));
}

// Takes at most one equal registration out of each table, so a callback registered twice as
// permanent needs two calls.
void Oskarn::UnregisterCallback(const std::string& methodName, const Callback& callback) {
    Remove(callbacks, methodName, callback);
    Remove(oneShotCallbacks, methodName, callback);
}

void Oskarn::Pause() const {
    RunByPriority(OnPause, onPauseActions);
}

void Oskarn::Shutdown() const {
    RunByPriority(OnShutdown, onShutdownActions);
}

// An answer such as {"message": "abc", "userData": {"x": 1}} calls what is registered under "abc"
// with a dictionary holding x. Without a userData object the callbacks get null, and text that
// does not parse is dropped.
void Oskarn::NativeCallback(const std::string& json) {
    if (callbacks.empty() && oneShotCallbacks.empty())
        return;
    const std::optional<JSONObject> answer = JSONObject::Parse(json);
    if (!answer)
        return;
    const std::string message = answer->OptString("message");
    const JSONObject* details = answer->OptObject("userData");
    const Base::DictionaryPtr userData = details ? details->ToDictionary() : nullptr;

    CallAll(callbacks, message, userData);
    // The one-shot table is read after the permanent callbacks have run, so a one-shot callback
    // they add under this name still gets this answer. Only those that ran are removed. Remove
    // takes the earliest equal entry, so a callback that registers itself again while running
    // stays for the next answer.
    for (const Callback& spent : CallAll(oneShotCallbacks, message, userData))
        Remove(oneShotCallbacks, message, spent);
}

void Oskarn::HandleURL() {
    const std::optional<std::string> url = Motor::Application::Instance().Launch.Url;
    if (!url)
        return;
    // The query may hold a transfer code, which is as good as a password.
    Motor::Log::Info("HandleURL(" + url->substr(0, url->find_first_of("?#")) + ")");
    // Stored before the event is raised, so handlers that read LastHandledURL already see the new
    // link.
    LastHandledURL = url;
    OnHandleURL(*url);
}

}  // namespace Zarel::Util
