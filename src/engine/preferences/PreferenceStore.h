#pragma once

#include "engine/core/FrameSystem.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Motor {

/// The values behind `Preferences`, and their file. Changes are gathered for a moment so that dragging a slider does
/// not write once a frame.
class PreferenceStore final : public FrameSystem {
public:
    using Value = std::variant<int, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    static PreferenceStore& Instance();

    /// A file that cannot be understood is set aside.
    PreferenceStore();

    std::optional<Value> Find(std::string_view key) const;
    /// No value deletes the key.
    void Set(std::string_view key, std::optional<Value> value);
    void Clear();
    void Save();

    void OnShutdown() { OnPause(true); }

private:
    void EndFrame() override;
    void OnPause(bool paused) override;
    void Changed();

    const std::filesystem::path file;
    mutable std::recursive_mutex mutex;
    Values values;
    bool unsaved = false;
    std::optional<double> saveTime;
    bool saveAtOnce;  ///< No frame may follow a pause.
};

}  // namespace Motor
