#pragma once

// A vector picture that appears for the first time holds its frame up until it is rasterised. These calls have that
// done beforehand on worker threads. They return at once, and do nothing while headless or without a main camera.
namespace Motor {

class SceneObject;
class Sprite;

/// For a sprite that will be shown at this world scale.
void Warm(const Sprite& sprite, float scale = 1);

/// For all that the renderers of a tree show, inactive ones included, at their present world scale times `scale`.
void Warm(const SceneObject& root, float scale = 1);

/// For a tree whose pictures will not be shown again for a while: lets go of their rasters that are not shown now,
/// warmed ones included, and lets the others go once they are no longer shown.
void LetGo(const SceneObject& root);

}  // namespace Motor
