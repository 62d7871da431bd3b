#pragma once

#include <functional>

namespace Base {

/// Runs work that has no caller to hand an error to, which is written to standard error instead. The work and what it
/// holds are destroyed before this returns.
void RunBackgroundWork(std::function<void()>&& work);

}  // namespace Base
