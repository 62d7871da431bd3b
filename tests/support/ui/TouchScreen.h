#pragma once

#include "engine/resources/Template.h"

#include <string>

namespace Testing {

/// Puts up a main camera with a touch dispatcher over a layout root, and returns the root. `children` is the JSON of
/// what lies below it. The root is designed at 24 by 18 units and grows to the screen in the first frame; on the
/// default screen that is 32 by 18, at 40 pixels to a unit. The sorting layers are "Back", "Default" and "Front".
inline Motor::SceneObject& MakeTouchScreen(const std::string& children = "{}") {
    const std::string json = R"({"children": {
        "Camera": {
            "tag": "MainCamera",
            "Camera": {"OrthographicSize": 9},
            "TouchDispatcher": {"RootObject": "../Root", "SortingLayerNames": ["Back", "Default", "Front"]},
            "ResizeRootUI": {"RootObject": "../Root"}},
        "Root": {"SizeBehavior": {"LayoutSize": [24, 18]}, "children": )" +
                             children + "}}}";
    return *Motor::Template::Parse(json, "Screen")->Instantiate().Find("Root");
}

}  // namespace Testing
