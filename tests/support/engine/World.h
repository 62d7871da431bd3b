#pragma once

#include "base/Services.h"
#include "base/time/ManualClock.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "support/base/Paths.h"

#include <functional>
#include <optional>

namespace Testing {

/// A whole engine without a window: services of its own, temporary directories, the built assets, a manual clock, a
/// fixed seed and a captured log.
///
/// A test fails if its world ends with an error, assertion or exception in the log that `TakeErrors` did not collect.
class World {
public:
    static constexpr float FrameSeconds = 1.0f / 60;

    /// `setUp` runs now and after every restart: the place to register types and to provide services.
    explicit World(std::function<void()> setUp = {});
    /// On the homes of a world in another process, which stay when this one ends.
    World(std::filesystem::path home, std::function<void()> setUp);
    ~World();

    /// A component on a new object of its own.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return Motor::SceneObject::Create("Object").AddComponent<T>(std::forward<Args>(args)...);
    }

    /// Whether each frame first waits for what was asked of the disk before it, and ends by waiting for what it asked
    /// itself, so that the test finds on the disk what the frame wrote. A test's frames come far faster than the disk,
    /// and this keeps them in step with it, as frames that took real time would be. What measures the frames
    /// themselves turns it off.
    bool AwaitsTheDisk = true;

    /// One frame. The clock moves with it.
    void Step(float seconds = FrameSeconds);
    void StepFrames(int count, float secondsEach = FrameSeconds);
    void StepFor(float seconds, float secondsEach = FrameSeconds);

    /// Steps until the condition holds, for at most that much of the world's time. Returns whether it does.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition, float limitSeconds = 60);

    /// For work on other threads or sockets: runs frames until the condition holds, and returns false if that takes
    /// absurdly long. The frames are of no length, unless the work also waits on the world's clock.
    [[nodiscard]] bool Await(const std::function<bool()>& condition, float secondsEach = 0);

    enum class Ending { Quit, Killed };

    /// Ends the program and launches it again on the same directories, at the same time of day. `Killed` leaves the
    /// files as they were at the call, once what was asked of the disk before it is there, without whatever would be
    /// written on the way out.
    void Restart(Ending ending = Ending::Quit);

    Base::ManualClock& Clock() const { return *clock; }
    std::filesystem::path DataDirectory() const { return home / "data"; }

    /// The messages so far, restarts included.
    std::vector<std::string> Messages(std::optional<Motor::LogLevel> level = std::nullopt) const;
    bool Logged(std::string_view part) const;
    /// Lets go of the messages so far, for a test that runs long. Errors are still kept for `TakeErrors`.
    void ForgetMessages();

    /// The errors, assertions and exceptions since the last call, which no longer fail the test.
    std::vector<std::string> TakeErrors();

private:
    void BeginServices();
    void Launch();
    void Record(const Motor::LogEntry& entry);

    std::function<void()> setUp;
    std::optional<TemporaryDirectory> ownHome;
    std::filesystem::path home;
    mutable std::mutex logMutex;
    std::vector<Motor::LogEntry> log;
    std::vector<std::string> errors;
    std::optional<Base::Services> services;
    Base::ManualClock* clock = nullptr;
};

}  // namespace Testing
