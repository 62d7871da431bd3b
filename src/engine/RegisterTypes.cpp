/*
 * Lists by hand the engine types that templates and reflection can find, in two groups of calls.
 * The first adds types to the registry, from plain values through scene objects and components to
 * asset types; the second registers the kinds of asset. RegisterTypes is the single entry point
 * for both.
 */
#include "engine/RegisterTypes.h"

#include "base/Reflection.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/CanvasRawImage.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Shadow.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/TextMesh.h"

namespace Motor {

void RegisterTypes() {
    auto& types = Base::TypeRegistry::Instance();
    types.Add<Vector2, Vector3, Vector4, Quaternion, Rect, Bounds, Color>();
    types.Add<SceneObject, Component, Transform>();
    types.Add<Camera, SpriteRenderer, MeshRenderer, TextMesh, BoxCollider, Animator, AudioSource>();
    types.Add<Canvas, CanvasGroup, CanvasRenderer, CanvasImage, CanvasRawImage, CanvasText, RectTransform>();
    types.Add<LayoutElement, LayoutGroup, Shadow, Outline, EventSystem>();
    types.Add<Texture, Sprite, Material, Mesh, Font, AnimationSet, AudioClip>();

    // The two lists differ: Template and TextAsset stand only in this one, and Mesh only in the
    // one above. A new asset type has to be considered for each of them.
    RegisterAsset<Template>();
    RegisterAsset<TextAsset>();
    RegisterAsset<Texture>();
    RegisterAsset<Sprite>();
    RegisterAsset<Material>();
    RegisterAsset<Font>();
    RegisterAsset<AnimationSet>();
    RegisterAsset<AudioClip>();
}

}  // namespace Motor
