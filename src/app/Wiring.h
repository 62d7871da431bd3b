#pragma once

#include <functional>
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

    /// For the host once the engine has quit: runs frames of the given length while the backend's last session
    /// exchange is under way, for no longer than that exchange's time-out.
    static void AwaitLastExchange(const std::function<void(float)>& runFrame);

private:
    static void NameApplication();
    static void RegisterTypes();
    static void ConnectStartup();
    static void ConnectBackend();
};

}  // namespace App
