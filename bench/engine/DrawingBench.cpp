// A frame of 52 turned cards through the engine, and the same quads through a bare SDL loop.

#include "Allocations.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/pictures/Picture.h"
#include "engine/resources/Resources.h"
#include "support/engine/Offscreen.h"
#include "support/engine/World.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>

namespace {

using namespace Motor;

constexpr PixelSize WindowSize{Screen::DefaultWidth, Screen::DefaultHeight};
constexpr float UnitsHigh = 20;
// The camera shows 20 units over the window's height, so with this scale the bare loop can put its
// quads where the engine puts its own.
constexpr float PixelsPerUnit = WindowSize.Height / UnitsHigh;

// The suits run outermost, so an index into the deck is suit * 13 + rank: 14 is the 3 of diamonds.
// PlaceOf relies on this order.
std::vector<std::shared_ptr<Sprite>> LoadDeck() {
    std::vector<std::shared_ptr<Sprite>> deck;
    for (const char* suit : {"clubs", "diamonds", "spades", "hearts"}) {
        for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king", "ace"})
            deck.push_back(Resources::Require<Sprite>(fmt::format("art/cards/{}-of-{}", rank, suit)));
    }
    return deck;
}

// Integer division gives a row to each suit and the remainder a column to each rank, both centred
// on the origin: card 0 lands at (-14.4, -6) and card 51 at (14.4, 6).
Vector2 PlaceOf(int card) {
    return {2.4f * (card % 13 - 6), 4 * (card / 13 - 1.5f)};
}

// Neighbours in the deck differ by 7 degrees and each frame adds one. The half keeps the angle off
// whole degrees, so that no card ever lies square to the screen.
float AngleOf(int card, int frame) {
    return static_cast<float>(7 * card + frame) + 0.5f;
}

class EngineTable {
public:
    EngineTable() {
        SceneObject::Create().AddComponent<Camera>().OrthographicSize = UnitsHigh / 2;
        for (const auto& sprite : LoadDeck()) {
            SceneObject& card = SceneObject::Create();
            card.AddComponent<SpriteRenderer>().Sprite = sprite;
            card.GetTransform().SetPosition({PlaceOf(static_cast<int>(cards.size())), 0});
            cards.push_back(&card.GetTransform());
        }
        Turn(0);
        Window.Capture();
    }

    void Turn(int frame) {
        for (int card = 0; card < std::ssize(cards); ++card)
            cards[card]->SetLocalEulerAngles({0, 0, AngleOf(card, frame)});
    }

    Testing::Offscreen Window{WindowSize};

private:
    std::vector<Transform*> cards;
};

class BareTable {
    /// As SDL makes it unless told otherwise, shader programs and all: the engine's own renderer sets SDL's hints for
    /// itself, and the hints last for the process.
    static SDL_Renderer* DefaultRenderer(SDL_Window& window) {
        SDL_ResetHint(SDL_HINT_RENDER_OPENGL_SHADERS);
        return SDL_CreateRenderer(&window, -1, 0);
    }

public:
    BareTable() {
        for (const auto& sprite : LoadDeck()) {
            // Each card overwrites this, and Draw uses what is left for the whole deck, so the
            // cards must share one size.
            size = sprite->Bounds().Size * PixelsPerUnit;
            // The cast drops the fraction and the 1 makes up for it: a card 100.4 pixels wide gets
            // a bitmap 101 wide, never narrower than its area on the screen.
            const Bitmap pixels = std::get<Svg>(sprite->Texture()->Source()->Content)
                                      .Rasterise({static_cast<int>(size.x) + 1, static_cast<int>(size.y) + 1});
            const auto [width, height] = pixels.Size;
            SDL_Texture* texture =
                SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, width, height);
            SDL_UpdateTexture(texture, nullptr, pixels.Pixels.data(), width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            textures.push_back(texture);
        }
    }

    void Draw(int frame) {
        SDL_RenderClear(renderer.get());
        for (int card = 0; card < std::ssize(textures); ++card) {
            // Counted from the window's centre. The y is flipped because SDL counts it downwards,
            // and half the size comes off because SDL wants the top left corner. Card 0, at
            // (-14.4, -6), ends up at the lower left.
            const Vector2 corner = Screen::Size() / 2.0f + PlaceOf(card) * Vector2(1, -1) * PixelsPerUnit - size / 2.0f;
            const SDL_FRect area{corner.x, corner.y, size.x, size.y};
            // SDL turns clockwise for a positive angle, hence the minus sign. The null centre
            // turns the card about its middle.
            SDL_RenderCopyExF(renderer.get(), textures[card], nullptr, &area, -AngleOf(card, frame), nullptr, {});
        }
        SDL_RenderPresent(renderer.get());
    }

private:
    Testing::Offscreen::Window window = Testing::Offscreen::OpenWindow(WindowSize);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{DefaultRenderer(*window),
                                                                           &SDL_DestroyRenderer};
    // SDL_DestroyRenderer frees these along with the renderer, so they are not destroyed one by
    // one.
    std::vector<SDL_Texture*> textures;
    Vector2 size;
};

/// The time until the driver has really drawn what `draw` asked for.
template <class Draw>
double MillisecondsFor(Draw draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// The two take turns, so that whatever else the machine does slows both alike.
void TurnedCards(benchmark::State& state) {
    Testing::World world;
    EngineTable engine;
    BareTable bare;
    double engineTime = 0;
    double bareTime = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        bareTime += MillisecondsFor([&] { bare.Draw(frame); });
        engineTime += MillisecondsFor([&] {
            engine.Turn(frame);
            world.Step();
        });
    }
    state.counters = {
        {"engine ms", engineTime / frame}, {"bare ms", bareTime / frame}, {"ratio", engineTime / bareTime}};
}

// Nothing moves between steps here. Both baselines are read once the table is set up, so its own
// allocations and frames are left out. The allocations are averaged per step, but the frames drawn
// are a total for the run.
void UnchangedFrame(benchmark::State& state) {
    Testing::World world;
    EngineTable engine;
    const std::size_t drawn = engine.Window.Display().FramesDrawn();
    const std::size_t allocations = Bench::Allocations();
    for (auto _ : state)
        world.Step();
    state.counters["allocations"] = {1.0 * (Bench::Allocations() - allocations), benchmark::Counter::kAvgIterations};
    state.counters["frames drawn"] = engine.Window.Display().FramesDrawn() - drawn;
}

// The fixed count gives each run the same angles, those of frames 1 to 300. Real time includes
// waiting for the driver, which processor time can miss.
BENCHMARK(TurnedCards)->Iterations(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
