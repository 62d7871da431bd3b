#pragma once

#include "base/Delegate.h"

#include <memory>
#include <string>
#include <vector>

namespace Zarel::Util {

/// An alert of the system's own. Make it with `make_shared`: each showing keeps it alive until it is answered.
/// Any thread may show one; callbacks may be empty, and run on the main thread.
class NativeDialog : public std::enable_shared_from_this<NativeDialog> {
public:
    using Callback = Base::Delegate<void(NativeDialog&)>;

    static constexpr int NoButton = -1;

    /// The callback is given the `ButtonIndex`.
    static void Show(std::string title, std::string message, std::vector<std::string> buttons,
                     Base::Delegate<void(int)> callback);
    static void Show(std::string title, std::string message, std::string button, Base::Action callback);

    NativeDialog() = default;
    NativeDialog(std::string title, std::string message, std::vector<std::string> buttons)
        : Title(std::move(title)), Message(std::move(message)), Buttons(std::move(buttons)) {}

    std::string Title;
    std::string Message;
    std::vector<std::string> Buttons{"OK"};
    int ButtonIndex = NoButton;  ///< Also `NoButton` after an answer that names none, such as the back key.

    void Show(Callback callback);

    /// Returns the fresh name under which the lifecycle hub takes one answer. Main thread only.
    std::string RegisterDialogCallback(Callback callback);
};

}  // namespace Zarel::Util
