/*
 * Measures a text each frame and passes any change in its height on to three lists, which it
 * resizes, gives more pages or moves. The height taken at the start is the base, so the layout
 * must fit the text as it is then.
 */
#include "game/menus/views/ResizeObjectsToTextBox.h"

#include "base/Arithmetic.h"
#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextMesh.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/scrolling/ScrollController.h"

void ResizeObjectsToTextBox::Describe(Base::TypeBuilder<ResizeObjectsToTextBox>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("Objects", &ResizeObjectsToTextBox::Objects)
        .Field("Scrollers", &ResizeObjectsToTextBox::Scrollers)
        .Field("MoveObjects", &ResizeObjectsToTextBox::MoveObjects);
}

void ResizeObjectsToTextBox::Start() {
    text = Object().GetComponentInChildren<Motor::TextMesh>();
    oldHeight = text->Bounds().Size.y;
}

void ResizeObjectsToTextBox::Update() {
    const float height = text->Bounds().Size.y;
    // The exchange stores the new height as it hands back the old, so each change is passed on
    // once. From 10 to 13 gives 3; a shrinking text gives a negative growth, which moves things
    // up.
    const float growth = height - std::exchange(oldHeight, height);
    if (growth == 0)
        return;

    const auto lower = [](Motor::Transform& transform, float distance) {
        transform.SetPosition(transform.Position() - Motor::Vector3(0, distance, 0));
    };
    for (const auto& object : Objects) {
        Zarel::Ui::SizeBehavior::ResizeAllComponents(*object, 0, growth, {});
        // Half the growth keeps the top edge in place for an object that is resized about its
        // middle.
        lower(object->GetTransform(), growth / 2);
    }
    for (const auto& scroller : Scrollers)
        scroller->SetPageCountY(scroller->PageCountY() + Base::TruncateSaturating(growth));
    for (const auto& object : MoveObjects)
        lower(object->GetTransform(), growth);
}
