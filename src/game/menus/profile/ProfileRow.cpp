/*
 * Copies an entry into the row's text boxes, and lets its date decide between the earned and the
 * locked object.
 */
#include "game/menus/profile/ProfileRow.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "ui/text/TextBox.h"

void ProfileRow::Describe(Base::TypeBuilder<ProfileRow>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("Name", &ProfileRow::Name)
        .Field("Description", &ProfileRow::Description)
        .Field("Value", &ProfileRow::Value)
        .Field("Date", &ProfileRow::Date)
        .Field("Earned", &ProfileRow::Earned)
        .Field("Locked", &ProfileRow::Locked);
}

void ProfileRow::Show(const Entry& entry) {
    Name->SetText(std::string(entry.Name));
    Description->SetText(std::string(entry.Description));
    Value->SetText(entry.Value);
    Date->SetText(entry.Earned ? entry.Earned->ToLocalTime().ToString("d MMM yyyy") : "Not yet");
    // Both objects are set on each call, so that one is active and the other not, also when the
    // row is shown again with another entry.
    Earned->SetActive(entry.Earned.has_value());
    Locked->SetActive(!entry.Earned);
}
