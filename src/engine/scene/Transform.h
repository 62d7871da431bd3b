#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <glm/ext/matrix_float4x4.hpp>

namespace Motor {

using Matrix4 = glm::mat4;

/// What stays as it is when an object gets a new parent.
enum class Keep { World, Local };

/// Where an object is. Every object has one, as its first component. Names without "Local" are in world space.
/// Under a scale of zero, what would need its inverse comes out as 0.
class Transform final : public Component {
public:
    static void Describe(Base::TypeBuilder<Transform>& type);

    bool Switchable() const override { return false; }

    /// The tree itself is `SceneObject`'s; these two save a detour.
    Ref<Transform> Parent() const;
    void SetParent(const Ref<Transform>& parent, Keep keep = Keep::World);

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 position);

    /// Normalised, with the sign it was given.
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return LocalToWorld()[3]; }
    void SetPosition(Vector3 position);

    /// The product of the rotations down to here; scales play no part in it.
    Quaternion Rotation() const { return World().Rotation; }
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(FromEuler(degrees)); }

    /// The scale along the object's own axes. Under a parent that is scaled unevenly and turned it leaves out the skew.
    Vector3 WorldScale() const;

    /// Points are moved, turned and scaled; vectors turned and scaled; directions only turned.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 InverseTransformVector(Vector3 vector) const;
    Vector3 InverseTransformDirection(Vector3 direction) const;

    const Matrix4& LocalToWorld() const { return World().Matrix; }

    /// Differs from its last reading if the object may have moved in the world since. Never 0.
    std::uint64_t Version() const { return World().Version; }

private:
    friend class SceneObject;

    struct Placement {
        Matrix4 Matrix{1};
        Quaternion Rotation;
        std::uint64_t Version = 0;
    };

    const Placement& World() const {
        if (stale)
            Refresh();
        return world;
    }

    const Transform* Above() const;
    void Refresh() const;
    void Invalidate();
    void SetWorldScale(Vector3 scale);

    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale{1};
    mutable Placement world;
    mutable bool stale = true;  ///< If set, it is set in all descendants too.
};

}  // namespace Motor
