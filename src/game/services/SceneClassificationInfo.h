#pragma once

#include <array>
#include <cstddef>
#include <string_view>

/// The classes of content that the build knows, by number. Any other number raises `std::out_of_range`.
namespace SceneClassificationInfo {

struct ContentClass {
    std::string_view FileName;
    bool ReadOnLaunch = true;
    bool Resizable = true;
    bool LoadAsScenes = false;
    bool Remote = false;
};

inline constexpr std::array Classes{ContentClass{.FileName = "mainscenes", .LoadAsScenes = true},
                                    ContentClass{.FileName = "mainassets"}};

constexpr std::string_view GetFileName(std::size_t number) {
    return Classes.at(number).FileName;
}
constexpr bool IsResizable(std::size_t number) {
    return Classes.at(number).Resizable;
}
constexpr bool IsRemote(std::size_t number) {
    return Classes.at(number).Remote;
}
constexpr bool CanLoadAsScenes(std::size_t number) {
    return Classes.at(number).LoadAsScenes;
}
constexpr bool ShouldReadOnLaunch(std::size_t number) {
    return Classes.at(number).ReadOnLaunch && !IsRemote(number);
}

/// No class is remote, so none has a checksum of its own.
constexpr unsigned GetCRC(std::size_t /*number*/, float /*scale*/) {
    return 1;
}

}  // namespace SceneClassificationInfo
