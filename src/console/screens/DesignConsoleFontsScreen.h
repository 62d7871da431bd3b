#pragma once

#include "console/window/DesignConsoleScreen.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Motor {
class Font;
}

namespace Zarel::Util::DesignConsole {

/// The fonts that the scene's texts use, as they were when the screen was made.
class DesignConsoleFontsScreen : public DesignConsoleScreen {
public:
    DesignConsoleFontsScreen();

    /// Which characters one font's texture holds now, and at which sizes.
    class DesignConsoleFontScreen : public DesignConsoleScreen {
    public:
        explicit DesignConsoleFontScreen(std::shared_ptr<Motor::Font> font);
        ~DesignConsoleFontScreen() override;

        void OnGUI(DesignConsoleDisplayer& displayer) override;
        void OnPush() override { Listen(); }
        void OnPop() override { StopListening(); }
        void OnDisappear() override { StopListening(); }
        void OnAppear() override { Listen(); }
        void OnHide() override { StopListening(); }
        void OnShow() override { Listen(); }

    private:
        void FontRebuilt(Motor::Font& font);
        void Listen();
        void StopListening();

        std::shared_ptr<Motor::Font> myFont;
        bool needRebuild = true;
        std::map<int, std::string> sizeToStringMap;
    };
};

}  // namespace Zarel::Util::DesignConsole
