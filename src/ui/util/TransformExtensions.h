#pragma once

#include "engine/scene/SceneObject.h"
#include "ui/util/VectorUtilities.h"

namespace Motor {
class RectTransform;
}

namespace Zarel::Util {
inline namespace TransformExtensions {

/// The offset from `relative` along the world's axes, whatever the rotation and scale of either.
inline Motor::Vector3 GetRelativePosition(const Motor::Transform& transform, const Motor::Transform& relative) {
    return transform.Position() - relative.Position();
}

inline void SetRelativePosition(Motor::Transform& transform, const Motor::Transform& relative, Motor::Vector3 offset) {
    transform.SetPosition(relative.Position() + offset);
}

inline bool IsInCameraFrustum(const Motor::Transform& transform, const Motor::Camera& camera) {
    return VectorUtilities::IsInCameraFrustum(transform.Position(), camera);
}

inline bool IsInFrustum(const Motor::Transform& transform, Motor::Vector3 frustumPosition,
                        Motor::Quaternion frustumRotation, Motor::Vector3 frustumScale, const Frustum& frustum) {
    return VectorUtilities::IsInFrustum(transform.Position(), frustumPosition, frustumRotation, frustumScale, frustum);
}

inline bool IsInFrustum(const Motor::Transform& transform, const Motor::Transform& viewer, const Frustum& frustum) {
    return IsInFrustum(transform, viewer.Position(), viewer.Rotation(), viewer.LocalScale(), frustum);
}

/// The local scale, and the rotation and position in the world.
inline void CopyFrom(Motor::Transform& transform, const Motor::Transform& other) {
    transform.SetLocalScale(other.LocalScale());
    transform.SetRotation(other.Rotation());
    transform.SetPosition(other.Position());
}

/// Takes the other's place in the tree and in space.
inline void Replace(Motor::Transform& transform, const Motor::Transform& other, bool destroyOther) {
    transform.SetParent(other.Parent(), Motor::Keep::Local);
    CopyFrom(transform, other);
    transform.Object().SetSiblingIndex(other.Object().SiblingIndex());
    if (destroyOther)
        other.Object().Destroy();
}

/// Makes sure that an element is clipped by where it is now. Our canvas keeps no rectangle from one drawing to the
/// next, so that always holds.
inline void FixInClippingArea(const Motor::Ref<Motor::RectTransform>& /*element*/) {}

}  // namespace TransformExtensions
}  // namespace Zarel::Util
