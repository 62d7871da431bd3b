#pragma once

#include <string_view>

namespace App {

/// Puts the layers together into Quib Hearts. It needs no window, so a test can run the whole game in its own world.
class Wiring {
public:
    static constexpr std::string_view ProductName = "Quib Hearts";
    static std::string_view Version();

    /// Names the application, registers every layer's types, and connects the hooks by which lower layers call higher
    /// ones. The application's directories must be set.
    static void Install();

    /// Asks for the first scene, whose start-up object does the rest.
    static void Start();

private:
    static void NameApplication();
    static void RegisterTypes();
    static void ConnectStartup();
    static void ConnectMenus();
};

}  // namespace App
