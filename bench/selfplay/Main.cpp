// Plays whole games without a screen, the human going by the hints, and prints how fast and how well.

#include "base/Errors.h"
#include "base/Services.h"
#include "base/text/Numbers.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/RegisterTypes.h"
#include "game/players/Player.h"
#include "support/base/Paths.h"
#include "support/game/HeadlessGame.h"
#include "ui/actions/ActionRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace {

using Testing::Level;

constexpr std::string_view Usage = "usage: selfplay --opponents easy,medium,hard --games N --seed S [--points 100]\n"
                                   "                [--passing alternate|left|right|across|none] [--jack] [--log]";

// Both in the order of their enumerations.
constexpr std::array<std::string_view, 3> LevelNames{"easy", "medium", "hard"};
constexpr std::array<std::string_view, 5> PassingNames{"left", "right", "across", "none", "alternate"};

// The defaults are what a run without arguments plays: 1000 games from seed 1 against one opponent
// of each level.
struct Options {
    Testing::Opponents Opponents{Level::Easy, Level::Medium, Level::Hard};
    int Games = 1000;
    std::uint64_t Seed = 1;
    GameRules Rules;
    bool Log = false;
};

// The position in the list becomes the enumerator's value, so "right" among the passing names
// gives 1. An unknown name throws, and the message lists the accepted ones.
template <class Enum>
Enum ParseName(std::string_view text, std::span<const std::string_view> names) {
    const auto found = std::ranges::find(names, text);
    if (found == names.end())
        throw Base::ArgumentError(fmt::format("'{}' is none of {}", text, fmt::join(names, ", ")));
    return static_cast<Enum>(found - names.begin());
}

// The type of the least value also picks the number's type: a plain 1 reads an int, while the seed
// asks for 64 unsigned bits. Text that does not parse and a number that is too small end in the
// same error.
template <class Number>
Number ParseNumber(std::string_view text, Number least) {
    const std::optional<Number> number = Base::TryParse<Number>(text);
    if (!number || *number < least)
        throw Base::ArgumentError(fmt::format("'{}' is not a whole number from {} up", text, least));
    return *number;
}

Testing::Opponents ParseOpponents(std::string_view text) {
    Testing::Opponents levels;
    // Checked before splitting, because the loop reads exactly three names and would not notice a
    // fourth.
    if (std::ranges::count(text, ',') != std::ssize(levels) - 1)
        throw Base::ArgumentError("there must be three opponents");
    for (Level& level : levels) {
        const std::string_view name = text.substr(0, text.find(','));
        level = ParseName<Level>(name, LevelNames);
        // The 1 drops the comma as well. No comma follows the last name, so the minimum keeps the
        // cut within the text: for a final "hard" it removes 4 characters, not 5.
        text.remove_prefix(std::min(name.size() + 1, text.size()));
    }
    return levels;
}

Options ParseOptions(std::span<char* const> arguments) {
    Options options;
    // The loop has no step of its own, since reading an option or its value moves on. An option
    // given twice keeps the later value.
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string_view option = *next++;
        // Takes the next argument out of the loop's hands, so only options with a value may call
        // it; after "--jack" it would swallow the following option.
        const auto value = [&]() -> std::string_view {
            if (next == arguments.end())
                throw Base::ArgumentError(fmt::format("{} needs a value", option));
            return *next++;
        };
        if (option == "--opponents")
            options.Opponents = ParseOpponents(value());
        else if (option == "--games")
            options.Games = ParseNumber(value(), 1);
        else if (option == "--seed")
            options.Seed = ParseNumber<std::uint64_t>(value(), 0);
        else if (option == "--points")
            options.Rules.GamePoints = ParseNumber(value(), 1);
        else if (option == "--passing")
            options.Rules.Passing = ParseName<GameRules::PassingStyle>(value(), PassingNames);
        else if (option == "--jack")
            options.Rules.JackOfDiamonds = true;
        else if (option == "--log")
            options.Log = true;
        else
            throw Base::ArgumentError(fmt::format("there is no option {}", option));
    }
    return options;
}

void Play(const Options& options) {
    auto& runner = Motor::SceneObject::Create("Table").AddComponent<Zarel::Ui::ActionRunner>();
    std::array<double, SeatCount> sums{};
    double hands = 0;

    const auto start = std::chrono::steady_clock::now();
    // The random numbers are seeded once for the whole run and not here, so the games differ from
    // each other while the same seed can repeat the run.
    for (int played = 0; played < options.Games; ++played) {
        Testing::HeadlessGame game(runner, options.Rules, options.Opponents);
        game.PlayToEnd();

        // Left unset, as the transform below fills it from the players; they must be as many as
        // the seats.
        std::array<int, SeatCount> totals;
        std::ranges::transform(game->Players, totals.begin(), &Player::TotalScore);
        std::ranges::transform(sums, totals, sums.begin(), std::plus());
        hands += game->HandNumber + 1;
        if (options.Log)
            fmt::print("totals {}\n", fmt::join(totals, " "));
    }
    // Read before the summary is printed, but the lines that "--log" prints during play do count
    // towards the time.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    fmt::print("{} games, {:.0f} hands, {:.0f} hands a second\n", options.Games, hands, hands / elapsed.count());
    for (int seat = 0; seat < SeatCount; ++seat) {
        // The human has seat 0 and is not among the opponents, so these are shifted by one: seat 2
        // is opponent 1, "medium" by default.
        const std::string_view who = seat == 0 ? "hints" : LevelNames[static_cast<int>(options.Opponents[seat - 1])];
        fmt::print("seat {} ({}): mean total {:.2f}\n", seat, who, sums[seat] / options.Games);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        // Skips the program's name. Bad arguments end with status 2, apart from the EXIT_FAILURE
        // of a run that fails later.
        options = ParseOptions({argv + 1, argv + argc});
    } catch (const Base::ArgumentError& error) {
        fmt::print(stderr, "selfplay: {}\n{}\n", error.what(), Usage);
        return 2;
    }

    // Declared before the services, so that it outlives them: locals are destroyed in reverse
    // order.
    const Testing::TemporaryDirectory home;
    const Base::Services services;
    Motor::Application::Instance().SetDirectories(
        {Testing::BuildDirectory() / "assets", home / "data", home / "cache", home / "config"});
    RegisterGameTypes();
    Motor::Random::Seed(options.Seed);
    // Added before play starts, so that messages from the first game on are printed.
    if (options.Log)
        Motor::Log::AddListener([](const Motor::LogEntry& entry) { fmt::print("{}\n", entry.Message); });
    return Motor::Log::Guard([&] { Play(options); }) ? EXIT_SUCCESS : EXIT_FAILURE;
}
