// The descriptions of the small value types, kept apart so that their own sources stay free of reflection.

#include "base/Reflection.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

namespace {

// Gives each type described below the same two Audience::Anybody settings, and returns the builder
// by reference so that a description can chain on from it.
template <class Value>
Base::TypeBuilder<Value>& OpenToAll(Base::TypeBuilder<Value>& type) {
    return type.Constructible(Base::Audience::Anybody).For(Base::Audience::Anybody);
}

}  // namespace

namespace glm {

// The glm types cannot be given static members, so free functions in their own namespace describe
// them, and each passes its Motor name to Named.
void Describe(Base::TypeBuilder<vec2>& type) {
    OpenToAll(type).Named("Motor.Vector2").Field("X", &vec2::x).Field("Y", &vec2::y);
}

void Describe(Base::TypeBuilder<vec3>& type) {
    OpenToAll(type).Named("Motor.Vector3").Field("X", &vec3::x).Field("Y", &vec3::y).Field("Z", &vec3::z);
}

void Describe(Base::TypeBuilder<vec4>& type) {
    OpenToAll(type).Named("Motor.Vector4");
    type.Field("X", &vec4::x).Field("Y", &vec4::y).Field("Z", &vec4::z).Field("W", &vec4::w);
}

// The fields go X, Y, Z, W, but the constructor of Quaternion takes w first, so values listed in
// this order cannot be handed to it as they stand.
void Describe(Base::TypeBuilder<quat>& type) {
    OpenToAll(type).Named("Motor.Quaternion");
    type.Field("X", &quat::x).Field("Y", &quat::y).Field("Z", &quat::z).Field("W", &quat::w);
}

}  // namespace glm

namespace Motor {

// Like Bounds and Color, described by a static member and without a call to Named.
void Rect::Describe(Base::TypeBuilder<Rect>& type) {
    OpenToAll(type)
        .Field("X", &Rect::X)
        .Field("Y", &Rect::Y)
        .Field("Width", &Rect::Width)
        .Field("Height", &Rect::Height);
}

void Bounds::Describe(Base::TypeBuilder<Bounds>& type) {
    OpenToAll(type).Field("Center", &Bounds::Center).Field("Size", &Bounds::Size);
}

void Color::Describe(Base::TypeBuilder<Color>& type) {
    OpenToAll(type).Field("R", &Color::R).Field("G", &Color::G).Field("B", &Color::B).Field("A", &Color::A);
}

}  // namespace Motor
