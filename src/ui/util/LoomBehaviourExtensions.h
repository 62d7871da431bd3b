#pragma once

#include "base/Delegate.h"

namespace Motor {
class Component;
}

namespace Zarel::Util {

/// Delayed calls, run as tasks of a component: they count scaled time, come no sooner than the next frame, and end when
/// the component is destroyed or its object deactivated. Main thread only.
inline namespace LoomBehaviourExtensions {

void Invoke(Motor::Component& behavior, Base::Action method, float time);

/// After `time`, then every `repeatRate` seconds. With a rate of 0 or less, only once.
void InvokeRepeating(Motor::Component& behavior, Base::Action method, float time, float repeatRate);

/// Stops all the component's calls of that method, also from inside one.
void CancelInvoke(const Motor::Component& behavior, const Base::Action& method);

}  // namespace LoomBehaviourExtensions
}  // namespace Zarel::Util
