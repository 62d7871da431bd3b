/*
 * Writes the version line into the canvas text once, at the start. The line is built in a static
 * function, so that other code can have it without a component.
 */
#include "game/menus/views/VersionInfoTextField.h"

#include "base/Reflection.h"
#include "base/text/Format.h"
#include "engine/canvas/CanvasText.h"
#include "engine/core/Application.h"
#include "platform/BuildInfo.h"

void VersionInfoTextField::Describe(Base::TypeBuilder<VersionInfoTextField>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console).Field("Format", &VersionInfoTextField::Format);
}

// The arguments fill {0}, {1} and {2} in this order: with version 1.2, name Demo and number 7, the
// default format gives "Version 1.2 Demo (Build 7)".
std::string VersionInfoTextField::VersionLine(std::string_view format, int buildNumber) {
    return Base::Format(format, Motor::Application::Instance().Version, BuildInfo::BuildName, buildNumber);
}

void VersionInfoTextField::Start() {
    GetComponent<Motor::CanvasText>()->Text = VersionLine(Format, BuildInfo::BuildNumber);
}
