#pragma once

// A vector picture that appears for the first time holds its frame up until it is rasterised. These calls have that
// done beforehand on worker threads. They return at once, and do nothing while headless or without a main camera. Each
// says whether all it asked for is made by now, and so could be shown without holding a frame up; asked again, it
// tells again.
namespace Motor {

class SceneObject;
class Sprite;

/// For a sprite that will be shown at this world scale.
bool Warm(const Sprite& sprite, float scale = 1);

/// How a picture will lie on the screen: one turned in the screen's plane is drawn from a finer raster.
enum class Pose { Upright, Turned };

/// For all that the renderers of a tree show, inactive ones included, at their present world scale times `scale`.
bool Warm(const SceneObject& root, float scale = 1, Pose pose = Pose::Upright);

/// For a tree whose pictures will not be shown again for a while: lets go of their rasters that are not shown now,
/// warmed ones included, and lets the others go once they are no longer shown.
void LetGo(const SceneObject& root);

}  // namespace Motor
