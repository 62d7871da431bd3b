#include "app/Wiring.h"
#include "base/Errors.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/menus/DialogController.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/PauseMenuController.h"
#include "game/records/Settings.h"
#include "game/table/GameController.h"
#include "support/engine/Shown.h"
#include "support/engine/World.h"
#include "support/game/ScriptedPlayer.h"
#include "support/platform/RecordingUrlOpener.h"
#include "support/ui/Finger.h"

#include <gmock/gmock.h>
#include <malloc.h>

#include <cstdlib>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count, whose header comes with clang but not with g++.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using Motor::Scene;

/// How many games are played in all. A long run is asked for from the environment.
int GamesInAll() {
    const char* asked = std::getenv("QUIB_SOAK_GAMES");
    return asked ? std::max(2, std::atoi(asked)) : 8;
}

/// The first games fill what is made once and kept: caches, pools and the like.
int WarmUpGames(int games) {
    return std::min(10, games / 2);
}

/// What the heap may seem to grow by over the games after the warm-up. It wavers by a few tens of kilobytes from game
/// to game with what is dealt, while a leak of half a kilobyte a game shows over 200 games.
constexpr double HeapGrowthAllowed = 64 << 10;

/// The address sanitizer brings an allocator of its own, of which the C library knows nothing.
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

/// What a long run leaves behind, at one and the same moment of every game.
struct Footprint {
    std::size_t Objects = 0;     ///< In the scene and backstage.
    std::size_t Components = 0;  ///< On those objects.
    std::size_t Heap = 0;        ///< The bytes that are allocated, whichever arena or mapping holds them.

    static Footprint Now() {
        std::vector<Motor::Ref<Motor::SceneObject>> roots = Scene::Instance().Roots();
        roots.emplace_back(Scene::Instance().Backstage());
        Footprint footprint;
        for (const auto& root : roots) {
            footprint.Objects += root->Subtree().size();
            footprint.Components += root->GetComponentsInChildren<Motor::Component>(Motor::Inactive::Include).size();
        }
        footprint.Heap = HeapInUse();
        return footprint;
    }
};

/// Game after game in one run of the program as main() puts it together, by touches alone, from the game-over screen
/// straight into the next game and by way of the main menu by turns. Whatever one game leaves behind in the scene or
/// on the heap shows as growth over the games after the first few.
class ManyGames : public testing::Test {
protected:
    template <class T>
    static Motor::Ref<T> Find() {
        return Scene::Instance().FindComponent<T>();
    }

    /// Waits out transitions and pop-ups.
    void Settle() { world.StepFor(1, 0.05f); }

    void Launch() {
        App::Wiring::Start();
        ASSERT_TRUE(world.StepUntil([] {
            const auto menu = Find<MainMenuController>();
            return menu && menu->OnScreen;
        }));
    }

    void PlayFromTheMainMenu() {
        finger.Tap(Testing::Shown(*Find<MainMenuController>(), "Play"));
        Settle();
        // Only the first time: whether the player knows the rules.
        if (const auto dialog = Find<DialogController>()) {
            finger.Tap(Testing::Shown(*dialog, "Yes"));
            Settle();
        }
    }

    PauseMenuController& PlayToTheEnd() {
        player.PlayGame();
        const bool over = world.StepUntil([] {
            const auto screen = Find<PauseMenuController>();
            return screen && screen->OnScreen && screen->GameOverObjects.front()->ActiveSelf();
        });
        if (!over)
            throw Base::InvalidOperationError("The game-over screen does not come");
        PauseMenuController& screen = *Find<PauseMenuController>();
        // The hint about the difficulty follows the first game.
        if (screen.DifficultyPopup->ActiveInHierarchy())
            finger.Tap(Testing::Shown(screen, "Tip"));
        return screen;
    }

    /// Leaves the game that is over for a new one, and waits until that wants its first pass.
    void BeginAnother(PauseMenuController& screen, bool byTheMainMenu) {
        finger.Tap(Testing::Shown(screen, byTheMainMenu ? "Over/MainMenu" : "Over/NewGame"));
        Settle();
        if (byTheMainMenu)
            PlayFromTheMainMenu();
        if (player.AwaitMove() != Testing::ScriptedPlayer::Move::Pass)
            throw Base::InvalidOperationError("The new game does not begin with a pass");
    }

    Testing::World world{[] {
        App::Wiring::Install();
        Testing::RecordingUrlOpener::Install();
    }};
    Testing::ScriptedPlayer player{world};
    Testing::Finger finger{world};
};

/// The slope of a least-squares line through the figures, times their number: the growth that the trend says they
/// show, unmoved by where one game happens to leave the heap.
double TrendOver(const std::vector<std::size_t>& figures) {
    const auto count = static_cast<double>(figures.size());
    const double middle = (count - 1) / 2;
    double mean = 0;
    for (const std::size_t figure : figures)
        mean += static_cast<double>(figure) / count;
    double moments = 0;
    double spread = 0;
    for (std::size_t game = 0; game < figures.size(); ++game) {
        moments += (static_cast<double>(game) - middle) * (static_cast<double>(figures[game]) - mean);
        spread += (static_cast<double>(game) - middle) * (static_cast<double>(game) - middle);
    }
    return spread > 0 ? moments / spread * count : 0;
}

TEST_F(ManyGames, LeaveTheSceneAndTheHeapAsTheyWere) {
    const int games = GamesInAll();
    const int warmUp = WarmUpGames(games);
    Launch();
    PlayFromTheMainMenu();

    Footprint settled;
    std::vector<std::size_t> heap;
    heap.reserve(static_cast<std::size_t>(games));  // so that the test's own figures do not grow the heap
    for (int game = 1; game <= games; ++game) {
        // The games go with and without animations, two of each by turns, so that either way may leave something.
        Settings::SetAnimation(game / 2 % 2 == 0);
        PauseMenuController& over = PlayToTheEnd();
        BeginAnother(over, game % 2 == 0);
        // What the log has said is kept by the test, not by the program.
        world.ForgetMessages();
        ASSERT_THAT(world.TakeErrors(), testing::IsEmpty()) << "in game " << game;

        const Footprint now = Footprint::Now();
        if (game == warmUp)
            settled = now;
        if (game >= warmUp) {
            EXPECT_EQ(std::pair(now.Objects, now.Components), std::pair(settled.Objects, settled.Components))
                << "in game " << game;
            heap.push_back(now.Heap);
        }
        if (game == warmUp || game % 50 == 0 || game == games)
            std::cout << "After game " << game << ": " << now.Objects << " scene objects with " << now.Components
                      << " components, " << now.Heap << " bytes on the heap\n";
    }
    const double growth = TrendOver(heap);
    std::cout << "The heap's trend from game " << warmUp << " to " << games << ": " << growth << " bytes\n";
    EXPECT_LT(growth, HeapGrowthAllowed);
}

}  // namespace
