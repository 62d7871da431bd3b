/*
 * Gives the UI tests a screen built from JSON, a finger to touch it with and lookup by paths
 * relative to root, which is empty until Show or the test itself sets it.
 */
#pragma once

#include "support/ui/Finger.h"
#include "support/ui/TouchScreen.h"
#include "ui/RegisterTypes.h"

#include <gmock/gmock.h>

namespace Testing {

class ScreenTest : public testing::Test {
protected:
    void Show(const std::string& children) {
        root = MakeTouchScreen(children);
        world.Step();
    }

    Motor::SceneObject& At(std::string_view path) const { return *root->Find(path); }

    template <class T>
    T& Get(std::string_view path) const {
        return *At(path).GetComponent<T>();
    }

    // Must stay declared ahead of finger, which is constructed from it.
    World world{&Zarel::Ui::RegisterTypes};
    Finger finger{world};
    Motor::Ref<Motor::SceneObject> root;
};

}  // namespace Testing
