/*
 * Lists the fonts in use by the scene's texts and shows, for a chosen one, the characters cached
 * in its texture. The list is gathered once, in the constructor, and each button pushes a screen
 * for its font. That screen subscribes to the texture event, which merely marks its map as stale;
 * the next OnGUI pass refills it.
 */
#include "console/screens/DesignConsoleFontsScreen.h"

#include "base/text/Utf.h"
#include "console/controls/DesignConsoleTextControl.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/canvas/CanvasText.h"
#include "engine/scene/Scene.h"
#include "engine/text/Font.h"
#include "engine/text/TextMesh.h"

#include <algorithm>

namespace Zarel::Util::DesignConsole {
namespace {

using FontScreen = DesignConsoleFontsScreen::DesignConsoleFontScreen;

// Skips texts without a font and fonts already in the list. Both calls fill the same vector, so a
// font used by both kinds of text gets one button.
template <class Text>
void CollectFonts(std::vector<std::shared_ptr<Motor::Font>>& fonts) {
    for (const auto& text : Motor::Scene::Instance().FindComponents<Text>())
        if (text->Font && std::ranges::find(fonts, text->Font) == fonts.end())
            fonts.push_back(text->Font);
}

}  // namespace

DesignConsoleFontsScreen::DesignConsoleFontsScreen() {
    std::vector<std::shared_ptr<Motor::Font>> fonts;
    CollectFonts<Motor::TextMesh>(fonts);
    CollectFonts<Motor::CanvasText>(fonts);
    for (auto& font : fonts) {
        const std::string title = "Font: " + font->Name;
        AddButton(title, [font](const DesignConsoleButtonControl::ButtonClickParameters& click) {
            click.Displayer->PushScreen(std::make_shared<FontScreen>(font));
        });
    }
}

FontScreen::DesignConsoleFontScreen(std::shared_ptr<Motor::Font> font) : myFont(std::move(font)) {
    Listen();
}

// The event holds a pointer to this object, so it must be unhooked before the object goes.
FontScreen::~DesignConsoleFontScreen() {
    StopListening();
}

void FontScreen::Listen() {
    // Several screen events lead here, at times in a row; removing first keeps it to one
    // subscription.
    StopListening();
    Motor::Font::TextureRebuilt() += {this, &FontScreen::FontRebuilt};
}

void FontScreen::StopListening() {
    Motor::Font::TextureRebuilt() -= {this, &FontScreen::FontRebuilt};
}

void FontScreen::FontRebuilt(Motor::Font& font) {
    // The event is shared by all fonts, so others are filtered out by address.
    if (&font == myFont.get())
        needRebuild = true;
}

void FontScreen::OnGUI(DesignConsoleDisplayer& /*displayer*/) {
    if (needRebuild) {
        sizeToStringMap.clear();
        for (const auto& cached : myFont->CachedCharacters())
            Base::AppendUtf8(sizeToStringMap[cached.Size], cached.Character);
        needRebuild = false;
    }
    for (const auto& [size, characters] : sizeToStringMap)
        DesignConsoleTextControl::DisplayOnce("<b>size " + std::to_string(size) + ":</b> " + characters, false);
}

}  // namespace Zarel::Util::DesignConsole
