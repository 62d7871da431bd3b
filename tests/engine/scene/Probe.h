#pragma once

#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <map>

namespace Testing {

/// Writes each of its callbacks into a journal as "name.event", and then does what the test planted for that event.
class Probe : public Motor::Component {
public:
    using Script = std::map<std::string, std::function<void(Probe&)>>;

    Probe(std::string& journal, std::string name, Script script)
        : On(std::move(script)), journal(journal), name(std::move(name)) {}

    Script On;

    void Note(const std::string& event) {
        journal += (journal.empty() ? "" : " ") + name + '.' + event;
        if (On.contains(event))
            On[event](*this);
    }

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }

    std::string& journal;
    std::string name;
};

class ProbeTest : public testing::Test {
protected:
    /// A probe on a new object of the same name.
    Probe& Make(const std::string& name, Probe::Script script = {}, Motor::Ref<Motor::SceneObject> parent = nullptr) {
        return Motor::SceneObject::Create(name, parent).AddComponent<Probe>(journal, name, std::move(script));
    }

    std::string Take() { return std::exchange(journal, {}); }

    /// What the next frame adds to the journal.
    std::string Frame() {
        journal.clear();
        world.Step();
        return Take();
    }

    std::string journal;
    World world;
};

}  // namespace Testing
