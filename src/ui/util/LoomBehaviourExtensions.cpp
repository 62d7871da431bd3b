/*
 * Runs a function after a delay, once or repeatedly, as a coroutine task of a component.
 * `InvokeRepeating` starts the task and files it under the component, and `CancelInvoke` searches
 * that record for equal functions. `Invoke` is the same with a repeat rate of 0.
 */
#include "ui/util/LoomBehaviourExtensions.h"

#include "base/Services.h"
#include "engine/scene/Component.h"
#include "foundation/collections/WeakIdentityDictionary.h"

namespace Zarel::Util {
namespace {

struct DelayedCall {
    std::weak_ptr<const Base::Action> Method;  ///< The task owns it, so that what it captured goes when the task ends.
    Base::Task Task;
};

using DelayedCalls = WeakIdentityDictionary<std::vector<DelayedCall>>;

// The parameters are taken by value because the coroutine outlives the call that made it, and a
// reference could dangle. A time of 2 and a rate of 0.5 aim for calls at 2, 2.5 and 3 seconds.
Base::Task CallAfterDelay(std::shared_ptr<const Base::Action> method, float time, float repeatRate) {
    co_yield Base::WaitForSeconds{time};
    (*method)();
    while (repeatRate > 0) {
        co_yield Base::WaitForSeconds{repeatRate};
        (*method)();
    }
}

}  // namespace

inline namespace LoomBehaviourExtensions {

void Invoke(Motor::Component& behavior, Base::Action method, float time) {
    InvokeRepeating(behavior, std::move(method), time, 0);
}

void InvokeRepeating(Motor::Component& behavior, Base::Action method, float time, float repeatRate) {
    const auto shared = std::make_shared<const Base::Action>(std::move(method));
    const Base::Task task = behavior.StartTask(CallAfterDelay(shared, time, repeatRate));

    auto& calls = Base::Services::Get<DelayedCalls>()[&behavior];
    // Finished calls are cleared out here, so that a component that keeps scheduling does not pile
    // up old records.
    std::erase_if(calls, [](const DelayedCall& call) { return call.Task.Done(); });
    calls.push_back({shared, task});
}

// A record whose method is already gone is skipped. A match holds the method until `Cancel`
// returns.
void CancelInvoke(const Motor::Component& behavior, const Base::Action& method) {
    const auto* calls = Base::Services::Get<DelayedCalls>().Find(&behavior);
    if (!calls)
        return;
    // A copy: what a cancelled call had captured may schedule another as it goes.
    for (const DelayedCall& call : std::vector(*calls))
        if (const auto scheduled = call.Method.lock(); scheduled && *scheduled == method)
            call.Task.Cancel();
}

}  // namespace LoomBehaviourExtensions
}  // namespace Zarel::Util
