/*
 * Runs an edit of a text box through the platform's keyboard. ToggleEdit opens an entry with the
 * box's text and keeps it; Update polls that entry until it is no longer open. A confirmed text
 * goes to the box first and then to the listeners of TextChanged, while any other outcome leaves
 * the box as it was. A null entry means that no edit is running.
 */
#include "ui/text/EditText.h"

#include "base/Reflection.h"
#include "base/text/Utf.h"
#include "ui/scrolling/ScrollController.h"
#include "ui/scrolling/ScrollableGameObject.h"
#include "ui/text/TextBox.h"
#include "ui/util/TransformExtensions.h"

namespace Zarel::Ui {

void EditText::Describe(Base::TypeBuilder<EditText>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates).Message("ToggleEdit", &EditText::ToggleEdit);
    type.For(Audience::Templates | Audience::Console)
        .Field("Scroller", &EditText::Scroller)
        .Field("Placeholder", &EditText::Placeholder)
        .Field("DefaultText", &EditText::DefaultText)
        .Field("MaxLength", &EditText::MaxLength)
        .Field("KeyboardType", &EditText::KeyboardType);
}

void EditText::ToggleEdit() {
    const TextBox& box = *GetComponent<TextBox>();
    entry = Platform::Keyboard::Instance().Open({.Text = box.Text(), .Placeholder = Placeholder, .Type = KeyboardType});
    ScrollIntoView(box);
}

void EditText::ScrollIntoView(const TextBox& box) const {
    const auto content = Object().GetComponentInParent<ScrollableGameObject>();
    if (!Scroller || !content)
        return;
    const float page = Util::GetRelativePosition(GetTransform(), content->GetTransform()).y + box.Size().y;
    // Moves the page only upwards in value; a page already at or past the field's stays put.
    if (Scroller->CurrentPageY() < page)
        Scroller->SetCurrentPageY(page);
}

void EditText::Update() {
    using enum Platform::TextEntry::State;
    if (!entry)
        return;
    // Comes before the status check, so the text that is finally confirmed is cut too. A limit of
    // 0 empties it, and DefaultText then takes its place.
    if (MaxLength >= 0)
        entry->Text.resize(Base::FirstCharacters(entry->Text, static_cast<std::size_t>(MaxLength)).size());
    if (entry->Status == Open)
        return;

    // Forgotten first, so that a listener can begin another edit.
    const auto closed = std::exchange(entry, nullptr);
    if (closed->Status == Confirmed) {
        const std::string text = closed->Text.empty() ? DefaultText : closed->Text;
        GetComponent<TextBox>()->SetText(text);
        TextChanged(text);
    }
}

}  // namespace Zarel::Ui
