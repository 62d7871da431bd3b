/*
 * Sets up a complete engine for a test, with a manual clock, a fixed random seed and a home
 * directory, and moves it on frame by frame. BeginServices makes the services, the log listener
 * and the clock, and Launch then configures the application on top; Restart goes through both
 * again over the same home. Step is where time passes, and the other stepping methods build on it.
 * Errors in the log are gathered and fail the test at the end unless it takes them.
 */
#include "support/engine/World.h"

#include "base/io/BackgroundWrites.h"
#include "engine/RegisterTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace Testing {
namespace {

// The small allowance keeps rounding from adding a frame: 0.3f / 0.1f comes out just above 3 and
// would be rounded up to 4. A real remainder still gets its frame, so 0.25 seconds at 0.1 each
// make 3.
int FramesIn(float seconds, float secondsEach) {
    return static_cast<int>(std::ceil(static_cast<double>(seconds) / secondsEach - 1e-3));
}

void Mirror(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Emptied first, so that files which exist only in the target do not survive the copy.
    std::filesystem::remove_all(to);
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
}

}  // namespace

World::World(std::function<void()> setUp) : setUp(std::move(setUp)), ownHome(std::in_place), home(ownHome->Path()) {
    BeginServices();
    Launch();
}

World::World(std::filesystem::path home, std::function<void()> setUp) : setUp(std::move(setUp)), home(std::move(home)) {
    BeginServices();
    Launch();
}

World::~World() {
    // The services go first, so that an error logged while they shut down is reported as well.
    services.reset();
    for (const std::string& error : errors)
        ADD_FAILURE() << "The log has an error that the test did not take: " << error;
}

void World::BeginServices() {
    services.emplace();
    Motor::Log::SetEcho(Motor::Log::Echo::Nothing);
    Motor::Log::AddListener({this, &World::Record});
    clock = &Base::ManualClock::Install();
}

void World::Launch() {
    Motor::Application& app = Motor::Application::Instance();
    app.ProductName = "Test App";
    app.Identifier = "org.example.test";
    app.Version = "1.0.0";
    app.Device = {.Name = "Test Device", .Model = "Test Model", .OperatingSystem = "Test OS 1"};
    app.SetDirectories({BuildDirectory() / "assets", DataDirectory(), home / "cache", home / "config"});

    Motor::Time::Begin();
    // Seeded at each launch, so a restarted program draws the same random numbers as the first
    // time.
    Motor::Random::Seed(1);
    Motor::RegisterTypes();
    if (setUp)
        setUp();
}

void World::Restart(Ending ending) {
    const Base::ManualClock& old = *clock;
    // These are copied out now because the clock goes with the services, and the new one has to
    // carry on from the same time.
    const Base::DateTime now = old.UtcNow();
    const Base::TimeSpan uptime = old.Uptime();
    const Base::TimeSpan localOffset = old.LocalOffset(now);

    if (ending == Ending::Quit) {
        Motor::Engine::Instance().Quit();
        services.reset();
    } else {
        // As a frame waits for the disk, so does a kill: what was asked before it is on the disk, and nothing is
        // written while the files are copied.
        Base::BackgroundWrites::AwaitAll();
        const TemporaryDirectory snapshot;
        // Whatever the shutdown below still writes to the home directory is undone by copying this
        // state back, as a killed program would not have written it.
        Mirror(home, snapshot.Path());
        services.reset();
        Mirror(snapshot.Path(), home);
    }

    BeginServices();
    // Set before Launch, so that the program starts with the time carried over.
    clock->SetUtcNow(now);
    clock->SetUptime(uptime);
    clock->SetLocalOffset(localOffset);
    Launch();
}

void World::Step(float seconds) {
    // Waiting on both sides of the frame makes writes asked for before it and during it finish at
    // a fixed point, and not whenever their thread gets to them.
    if (AwaitsTheDisk)
        Base::BackgroundWrites::AwaitAll();
    // Not FromSeconds, whose rounding would let the clock drift from the sum of the frames.
    clock->Advance(Base::TimeSpan(std::llround(static_cast<double>(seconds) * Base::TimeSpan::TicksPerSecond)));
    Motor::Engine::Instance().Step(seconds);
    if (AwaitsTheDisk)
        Base::BackgroundWrites::AwaitAll();
}

void World::StepFrames(int count, float secondsEach) {
    for (int frame = 0; frame < count; ++frame)
        Step(secondsEach);
}

void World::StepFor(float seconds, float secondsEach) {
    StepFrames(FramesIn(seconds, secondsEach), secondsEach);
}

bool World::StepUntil(const std::function<bool()>& condition, float limitSeconds) {
    // The condition is checked before the first frame and again after the last. If it holds
    // already, no frame runs; with a limit of 0 nothing is stepped and the answer is that of the
    // first check.
    for (int framesLeft = FramesIn(limitSeconds, FrameSeconds); !condition(); --framesLeft) {
        if (framesLeft <= 0)
            return false;
        Step();
    }
    return true;
}

bool World::Await(const std::function<bool()>& condition, float secondsEach) {
    // Measured in real time, unlike StepUntil, because the condition may depend on other threads,
    // which the manual clock does not move. Yielding gives them a chance to run between frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Step(secondsEach);
        std::this_thread::yield();
    }
    return true;
}

void World::Record(const Motor::LogEntry& entry) {
    const std::scoped_lock lock(logMutex);
    // Errors go into both lists, so ForgetMessages does not hide them: they still fail the test
    // until TakeErrors fetches them.
    log.push_back(entry);
    if (entry.Level >= Motor::LogLevel::Error)
        errors.push_back(entry.Message);
}

std::vector<std::string> World::Messages(std::optional<Motor::LogLevel> level) const {
    const std::scoped_lock lock(logMutex);
    std::vector<std::string> messages;
    for (const Motor::LogEntry& entry : log)
        if (!level || entry.Level == level)
            messages.push_back(entry.Message);
    return messages;
}

bool World::Logged(std::string_view part) const {
    // Messages takes the lock and returns a copy, so the search runs without holding up threads
    // that log.
    return std::ranges::any_of(Messages(),
                               [&](const std::string& message) { return message.find(part) != message.npos; });
}

void World::ForgetMessages() {
    const std::scoped_lock lock(logMutex);
    log = {};
}

std::vector<std::string> World::TakeErrors() {
    const std::scoped_lock lock(logMutex);
    // Leaves the list empty, so the destructor reports only errors that came after this call.
    return std::exchange(errors, {});
}

}  // namespace Testing
