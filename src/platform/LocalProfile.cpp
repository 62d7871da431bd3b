/*
 * Keeps one player's unlocked achievements and best scores in memory and in a JSON file. The
 * constructor loads the file, and a report that changes something writes the whole of it again at
 * once. Reports count only after signing in, whereas lookups work without it. Answers to
 * Authenticate and LoadPlayerScore go through later, which runs them when the next frame begins.
 */
#include "platform/LocalProfile.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "engine/core/Application.h"
#include "engine/core/DamagedFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Platform {
namespace {

constexpr int ProfileVersion = 1;

Base::DateTime MomentFrom(const nlohmann::json& text) {
    return Base::DateTime::Parse(text.get<std::string>());
}

}  // namespace

LocalProfile& LocalProfile::Instance() {
    return Base::Services::Get<LocalProfile>();
}

LocalProfile::LocalProfile() : file(Motor::Application::Instance().Directories().Data / FileName) {
    Load();
    Motor::Engine::Instance().Add(*this);
}

std::optional<Base::DateTime> LocalProfile::UnlockedAt(std::string_view achievement) const {
    const auto found = unlocked.find(achievement);
    return found == unlocked.end() ? std::nullopt : std::optional(found->second);
}

std::optional<LocalProfile::Score> LocalProfile::BestScore(std::string_view board) const {
    const auto found = scores.find(board);
    return found == scores.end() ? std::nullopt : std::optional(found->second);
}

void LocalProfile::Authenticate(SignInAnswer answer) {
    later.Add([this, answer = std::move(answer)] {
        // Set before the answer goes out, so that the callback can report right away. Until this
        // runs, reports are dropped, even if Authenticate was already called.
        signedIn = true;
        Trace("signed in");
        answer(true);
    });
}

void LocalProfile::ReportProgress(std::string_view achievement, double percent) {
    // Partial progress is not kept, and a repeated unlock is ignored so that the first moment
    // stands.
    if (!signedIn || percent < FullProgress || UnlockedAt(achievement))
        return;
    Trace(fmt::format("unlocked {}", achievement));
    unlocked.emplace(achievement, Base::DateTime::UtcNow());
    Save();
}

void LocalProfile::ReportScore(std::string_view board, std::int64_t score) {
    const std::optional<Score> best = BestScore(board);
    // After a best of 50, another 50 changes nothing and the earlier date stays, while 51 is
    // stored.
    if (!signedIn || (best && score <= best->Value))
        return;
    Trace(fmt::format("{} on {}", score, board));
    scores[std::string(board)] = {score, Base::DateTime::UtcNow()};
    Save();
}

void LocalProfile::LoadPlayerScore(std::string_view board, ScoreAnswer answer) {
    // The board's name is copied because the caller's view may be gone by the next frame. The
    // score is looked up then too, so one reported in between counts.
    later.Add([this, board = std::string(board), answer = std::move(answer)] {
        const std::optional<Score> best = BestScore(board);
        answer(best ? std::optional(best->Value) : std::nullopt);
    });
}

void LocalProfile::OnPause(bool paused) {
    // Tries a failed write again, as otherwise only the next new unlock or best score would write
    // the file.
    if (paused && unsaved)
        Save();
}

void LocalProfile::Load() {
    try {
        if (const auto contents = Base::ReadFileIfExists(file))
            Decode(Base::AsText(*contents));
    } catch (const std::exception& error) {
        // Decode fills the maps as it reads, so a fault halfway leaves some entries behind; the
        // profile starts empty instead.
        unlocked.clear();
        scores.clear();
        Motor::SetAsideDamagedFile(file);
        Motor::Log::Warning(
            fmt::format("The profile in {} is damaged and was set aside: {}", file.string(), error.what()));
    }
}

void LocalProfile::Decode(std::string_view text) {
    const nlohmann::json document = nlohmann::json::parse(text);
    if (document.at("version") != ProfileVersion)
        throw Base::FormatError("not a profile of a known version");
    for (const auto& [id, moment] : document.at("achievements").items())
        unlocked[id] = MomentFrom(moment);
    for (const auto& [id, best] : document.at("leaderboards").items()) {
        // The library would convert 12.5 to 12 without complaint, so the type is checked first.
        if (!best.at("score").is_number_integer())
            throw Base::FormatError("the score on " + id + " is not an integer");
        scores[id] = {best.at("score").get<std::int64_t>(), MomentFrom(best.at("reached"))};
    }
}

std::string LocalProfile::Encode() const {
    // Both objects are there even when empty, because Decode requires the two keys.
    nlohmann::json document{{"version", ProfileVersion},
                            {"achievements", nlohmann::json::object()},
                            {"leaderboards", nlohmann::json::object()}};
    for (const auto& [id, moment] : unlocked)
        document["achievements"][id] = moment.ToString("o");
    for (const auto& [id, best] : scores)
        document["leaderboards"][id] = {{"score", best.Value}, {"reached", best.Reached.ToString("o")}};
    return document.dump(4) + '\n';
}

void LocalProfile::Save() {
    unsaved = !Motor::Log::Guard([this] { Base::WriteFileAtomically(file, Encode()); });
}

void LocalProfile::Trace(std::string_view message) const {
    if (logsCalls)
        Motor::Log::Info(fmt::format("Game services: {}", message));
}

}  // namespace Platform
