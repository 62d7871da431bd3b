#pragma once

#include "base/Variant.h"
#include "console/controls/DesignConsoleControl.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace Zarel::Util::DesignConsole {

class DesignConsoleButtonControl : public DesignConsoleControl {
public:
    /// What a click callback is told. The screen lives at least until the callback returns.
    struct ButtonClickParameters {
        Motor::Ref<DesignConsoleDisplayer> Displayer;
        DesignConsoleScreen* Screen = nullptr;
        Base::Variant Context;
    };

    using ClickWithParameters = std::function<void(const ButtonClickParameters&)>;
    using ClickWithNoParameters = std::function<void()>;
    using TitleGetter = std::function<std::string()>;

    DesignConsoleButtonControl(std::string title, ClickWithParameters click, Base::Variant context);
    DesignConsoleButtonControl(std::string title, ClickWithNoParameters click);
    DesignConsoleButtonControl(TitleGetter titleGetter, ClickWithParameters click, Base::Variant context);

    /// The getter's answer while there is a getter.
    std::string Title() const;
    /// A fixed title, in place of any getter.
    void SetTitle(std::string title);

    void OnGUI(DesignConsoleDisplayer& displayer, DesignConsoleScreen& screen) override;

    /// Returns whether it was clicked in this pass.
    static bool DisplayOnce(std::string_view title);
    static const Motor::GuiStyle& GetButtonStyle();

private:
    Base::Variant context;
    ClickWithParameters clickParameters;
    ClickWithNoParameters clickNone;
    std::string title;
    TitleGetter titleGetter;
};

}  // namespace Zarel::Util::DesignConsole
