/*
 * Loads the input as an animation set, gives it to an animator with one child named Face, and
 * advances that through four steps of uneven length. A file refused with a FormatError ends the
 * run quietly.
 */
#include "base/Errors.h"
#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "support/base/Paths.h"

// The input is an animation file. One that loads is played, with the trigger "Go" set in every frame.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Motor;
    static const Testing::TemporaryDirectory empty;
    const Base::Services services;
    Log::SetEcho(Log::Echo::Nothing);
    Application::Instance().SetDirectories({empty.Path(), empty.Path(), empty.Path(), empty.Path()});
    Base::TypeRegistry::Instance().Add<Transform, SpriteRenderer, Animator>();
    Resources::AddFile("Input.animation", Base::AsText({data, size}));

    Animator& animator = SceneObject::Create().AddComponent<Animator>();
    SceneObject::Create("Face", animator.Object()).AddComponent<SpriteRenderer>();
    // Covers the loading alone: once a set has loaded, an error raised while playing it is not
    // caught here.
    try {
        animator.Animations = Resources::Require<AnimationSet>("Input");
    } catch (const Base::FormatError&) {
        return 0;
    }
    // The trigger is set after each step, so the first step, of no length, runs without it. The
    // jump of 100 seconds is followed by a short step from wherever it led.
    for (const float seconds : {0.0f, 0.3f, 100.0f, 0.3f}) {
        animator.Advance(seconds);
        animator.SetTrigger("Go");
    }
    return 0;
}
