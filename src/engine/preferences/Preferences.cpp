/*
 * Typed access to the one `PreferenceStore`, which does the locking and the saving.
 */
#include "engine/preferences/Preferences.h"

#include "engine/preferences/PreferenceStore.h"

namespace Motor::Preferences {
namespace {

template <class T>
T Get(std::string_view key, T fallback) {
    // `Find` hands out a copy made under the lock, so another thread may change the key meanwhile
    // without harm.
    const auto value = PreferenceStore::Instance().Find(key);
    return value && std::holds_alternative<T>(*value) ? std::get<T>(*value) : fallback;
}

}  // namespace

int GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    // The fallback decides `T`, which must be one of the variant's own types; a `string_view` is
    // not.
    return Get(key, std::string(fallback));
}

bool HasKey(std::string_view key) {
    return PreferenceStore::Instance().Find(key).has_value();
}

void SetInt(std::string_view key, int value) {
    PreferenceStore::Instance().Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    PreferenceStore::Instance().Set(key, std::string(value));
}

void DeleteKey(std::string_view key) {
    // Deleting an absent key changes nothing and causes no save.
    PreferenceStore::Instance().Set(key, std::nullopt);
}

void DeleteAll() {
    PreferenceStore::Instance().Clear();
}

void Save() {
    PreferenceStore::Instance().Save();
}

}  // namespace Motor::Preferences
