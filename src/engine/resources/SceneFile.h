#pragma once

#include "engine/resources/Template.h"

namespace Motor {

/// A template whose root's children are the roots of a scene.
class SceneFile : public Template {
public:
    using Template::Template;

    static constexpr std::string_view Extensions[] = {".scene"};
    static std::shared_ptr<SceneFile> Load(const AssetFile& file);

    /// From the first loaded bundle that has it, or else the resource "scenes/<name>". Raises `IOError` without one.
    static std::shared_ptr<SceneFile> Find(const std::string& name);
};

}  // namespace Motor
