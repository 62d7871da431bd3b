/*
 * Keeps an object's position, rotation and scale relative to its parent, and works out the world
 * matrix and rotation only when they are read. A local setter that changes its value calls
 * Invalidate, which marks the subtree stale. The next world reading goes through Refresh, which
 * brings the ancestors up to date first. The world setters convert into the parent's space and end
 * in the local ones.
 */
#include "engine/scene/Transform.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

namespace Motor {

using Base::Audience;

void Transform::Describe(Base::TypeBuilder<Transform>& type) {
    type.Extends<Component>()
        .For(Audience::Templates | Audience::Console)
        .Property("LocalPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("LocalRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
        .Property("LocalScale", &Transform::LocalScale, &Transform::SetLocalScale)
        .For(Audience::Console)
        .Property("LocalEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("Position", &Transform::Position, &Transform::SetPosition)
        .Property("EulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles);
}

const Transform* Transform::Above() const {
    const SceneObject* parent = Object().parent;
    return parent ? parent->transform : nullptr;
}

Ref<Transform> Transform::Parent() const {
    const SceneObject* parent = Object().parent;
    return parent ? parent->transform : nullptr;
}

void Transform::SetParent(const Ref<Transform>& parent, Keep keep) {
    Object().SetParent(parent ? &parent->Object() : nullptr, keep);
}

void Transform::SetLocalPosition(Vector3 position) {
    if (std::exchange(localPosition, position) != position)
        Invalidate();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Normalising again could move the last digit, and a rotation must read back as it was read.
    if (!Approximately(glm::dot(rotation, rotation), 1))
        rotation = Normalized(rotation);
    if (std::exchange(localRotation, rotation) != rotation)
        Invalidate();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (std::exchange(localScale, scale) != scale)
        Invalidate();
}

void Transform::SetPosition(Vector3 position) {
    const Transform* above = Above();
    SetLocalPosition(above ? above->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* above = Above();
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left. For a unit quaternion the conjugate is that inverse.
    SetLocalRotation(above ? glm::conjugate(above->Rotation()) * rotation : rotation);
}

Vector3 Transform::WorldScale() const {
    if (!Above())
        return localScale;
    // With the world rotation undone, the scale stands on the diagonal and any skew beside it.
    const glm::mat3 unturned = glm::mat3_cast(glm::conjugate(Rotation())) * glm::mat3(LocalToWorld());
    return {unturned[0][0], unturned[1][1], unturned[2][2]};
}

void Transform::SetWorldScale(Vector3 scale) {
    // At a local scale of 1, WorldScale reads what the ancestors contribute, so this must come
    // first. For a wanted 6 under a parent scaled by 2, the local scale becomes 6 × 1/2 = 3.
    SetLocalScale(Vector3(1));
    SetLocalScale(scale * Reciprocal(WorldScale()));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return LocalToWorld() * Vector4(local, 1);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    return LocalToWorld() * Vector4(local, 0);
}

Vector3 Transform::TransformDirection(Vector3 local) const {
    return Rotation() * local;
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return InverseTransformVector(point - Position());
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    // Level by level, since the matrix has no inverse under a scale of zero.
    if (const Transform* above = Above())
        vector = above->InverseTransformVector(vector);
    // TransformVector scales before it turns, so here the turn is undone before the scale.
    return (glm::conjugate(localRotation) * vector) * Reciprocal(localScale);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return glm::conjugate(Rotation()) * direction;
}

void Transform::Refresh() const {
    const glm::mat3 axes = glm::mat3_cast(localRotation);
    // Scaling the columns of the rotation gives translation × rotation × scale: a point is scaled,
    // then turned, then moved.
    world.Matrix = Matrix4(Vector4(axes[0] * localScale.x, 0), Vector4(axes[1] * localScale.y, 0),
                           Vector4(axes[2] * localScale.z, 0), Vector4(localPosition, 1));
    world.Rotation = localRotation;
    if (const Transform* above = Above()) {
        world.Matrix = above->LocalToWorld() * world.Matrix;
        world.Rotation = above->Rotation() * localRotation;
    }
    // Starts at 0 but is raised before the first reading, since a transform begins stale.
    ++world.Version;
    stale = false;
}

void Transform::Invalidate() {
    // The descendants of a stale transform are stale already, so the walk can stop there. Refresh
    // keeps this true by cleaning the ancestors before it clears its own flag.
    if (!std::exchange(stale, true))
        for (const auto& child : Object().children)
            child->transform->Invalidate();
}

}  // namespace Motor
