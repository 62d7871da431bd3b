/*
 * Keeps integers and texts in memory under one lock and mirrors them to a JSON file. The file is
 * read once, in the constructor. After that a change only marks the values unsaved and sets a
 * deadline, and the first `EndFrame` past it writes the whole map. While paused, each change is
 * written within the call that makes it.
 */
#include "engine/preferences/PreferenceStore.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "engine/core/Application.h"
#include "engine/core/DamagedFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Json.h"

#include <fmt/format.h>

namespace Motor {
namespace {

constexpr int FormatVersion = 1;
constexpr double GatherSeconds = 0.5;

PreferenceStore::Values Decode(std::string_view text) {
    Json document = ParseJson(text);
    // The order matters: `[]` with a key raises the library's own error on anything but an object.
    // A missing member reads as null and so fails its test.
    if (!document.is_object() || document["version"] != FormatVersion || !document["values"].is_object())
        throw Base::FormatError("not a preferences file of a known version");

    PreferenceStore::Values values;
    for (const auto& [key, value] : document["values"].items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number_integer())
            values[key] = Base::Truncate(value.get<double>());
        else
            throw Base::FormatError(key + " is neither an integer nor a text");
    }
    return values;
}

std::string Encode(const PreferenceStore::Values& values) {
    Json document{{"version", FormatVersion}, {"values", Json::object()}};
    for (const auto& entry : values)
        std::visit([&](const auto& value) { document["values"][entry.first] = value; }, entry.second);
    // With `replace`, bytes that are not valid UTF-8 become replacement characters; by default
    // `dump` would raise on them.
    return document.dump(4, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace) + '\n';
}

PreferenceStore::Values Load(const std::filesystem::path& file) {
    try {
        if (const auto contents = Base::ReadFileIfExists(file))
            return Decode(Base::AsText(*contents));
    } catch (const Base::Error& error) {
        // Moved away first, since the next save writes to this same path.
        Motor::SetAsideDamagedFile(file);
        Log::Warning(
            fmt::format("The preferences in {} are damaged and were set aside: {}", file.string(), error.what()));
    }
    return {};
}

}  // namespace

PreferenceStore& PreferenceStore::Instance() {
    return Base::Services::Get<PreferenceStore>();
}

// `values` is loaded from `file`, so `file` must stay declared before it.
PreferenceStore::PreferenceStore()
    : file(Application::Instance().Directories().Config / "preferences.json"), values(Load(file)),
      saveAtOnce(Engine::Instance().Paused()) {
    Engine::Instance().Add(*this);
}

std::optional<PreferenceStore::Value> PreferenceStore::Find(std::string_view key) const {
    const std::scoped_lock lock(mutex);
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

void PreferenceStore::Set(std::string_view key, std::optional<Value> value) {
    const std::scoped_lock lock(mutex);
    // Also ends the deletion of an absent key, so `erase` below is given a valid iterator. `Find`
    // locks again, which the recursive mutex allows.
    if (Find(key) == value)
        return;
    if (value)
        values[std::string(key)] = std::move(*value);
    else
        values.erase(values.find(key));
    Changed();
}

void PreferenceStore::Clear() {
    const std::scoped_lock lock(mutex);
    values.clear();
    Changed();
}

void PreferenceStore::Changed() {
    unsaved = true;
    if (saveAtOnce)
        Save();
    else if (!saveTime)
        saveTime = Time::RealTimeSinceStartup() + GatherSeconds;
}

void PreferenceStore::Save() {
    const std::scoped_lock lock(mutex);
    saveTime.reset();
    // After a failure `unsaved` stays true but no deadline is set, so the next change, pause or
    // explicit save brings the retry.
    if (unsaved)
        unsaved = !Log::Guard([this] { Base::WriteFileAtomically(file, Encode(values), Base::FileAccess::OwnerOnly); });
}

void PreferenceStore::EndFrame() {
    const std::scoped_lock lock(mutex);
    if (saveTime && Time::RealTimeSinceStartup() >= *saveTime)
        Save();
}

void PreferenceStore::OnPause(bool paused) {
    const std::scoped_lock lock(mutex);
    saveAtOnce = paused;
    Save();
}

}  // namespace Motor
