/*
 * Shows the sprite that one member holds and lets the tester open its values or replace it. The
 * edit screen keeps its own pointer to the sprite beside the member it came from, and the picker
 * it pushes reports back through a callback that updates both. In the picker a choice runs from
 * DisplaySprite to PickSprite, which calls the callback, marks the picker as done and then pops
 * it. Both screens draw their pictures through the same proportional scaling.
 */
#include "console/objects/DesignConsoleEditSpriteScreen.h"

#include "base/Errors.h"
#include "base/text/Numbers.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Gui.h"

#include <algorithm>

namespace Zarel::Util::DesignConsole {
namespace {

std::shared_ptr<Motor::Sprite> SpriteOf(const Base::Variant& value) {
    return value.TryTo<std::shared_ptr<Motor::Sprite>>().value_or(nullptr);
}

std::string NameOf(const std::shared_ptr<Motor::Sprite>& sprite) {
    return sprite ? sprite->Name : "(null)";
}

}  // namespace

// The base takes its title before the member is moved from, and Sprite is read through Member,
// which must be initialised before it.
DesignConsoleEditSpriteScreen::DesignConsoleEditSpriteScreen(std::shared_ptr<FieldOrProperty> member)
    : DesignConsoleScreen("Edit " + member->Name), Member(std::move(member)), Sprite(SpriteOf(Member->Value())) {
    if (Sprite && !Sprite->Packed())
        hiddenNames = {"packingMode", "packingRotation"};
}

void DesignConsoleEditSpriteScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    DesignConsoleScreen::OnGUI(displayer);
    if (!Member->MotorObject) {
        DesignConsoleTextControl::DisplayOnce(DesignConsoleEditMotorObjectScreen::DestroyedText, false);
        return;
    }
    // Without a sprite there are no values to open: the line in place of the picture says so.
    if (DesignConsoleButtonControl::DisplayOnce("View/Edit Sprite Values") && Sprite) {
        displayer.PushScreen(std::make_shared<DesignConsoleEditMotorObjectScreen>(Base::ObjectRef::To(*Sprite, Sprite),
                                                                                  "Edit " + Sprite->Name, hiddenNames));
        return;
    }
    if (Member->Settable() && DesignConsoleButtonControl::DisplayOnce("Pick New Sprite")) {
        // The callback writes to this screen's Sprite, so this screen has to outlive the picker
        // pushed on top of it.
        displayer.PushScreen(std::make_shared<DesignConsolePickSpriteScreen>(
            Sprite, [member = Member, this](std::shared_ptr<Motor::Sprite> chosen) {
                if (!member->MotorObject)
                    throw Base::InvalidOperationError(std::string(DesignConsoleEditMotorObjectScreen::DestroyedText));
                // Stored before Sprite changes: if the setter raises, this screen still shows the
                // sprite it had.
                member->SetValue(chosen ? Base::Variant(Base::ObjectRef::To(*chosen, chosen)) : Base::Variant());
                Sprite = std::move(chosen);
            }));
        return;
    }
    if (!Sprite) {
        DesignConsoleTextControl::DisplayOnce(NoSpriteText, false);
        return;
    }
    // The window's padding counts too: the picture fits the content's width, and is never cut off at the side.
    const Motor::Rect& window = displayer.WindowRect();
    const float padding = 2 * Motor::Gui::WindowPadding();
    // In a window of 400 by 300 with a padding of 10 a side, the room is 330 by 230. The floor of
    // 30 keeps the size positive in a tiny window.
    DrawProportionalSpriteInRect(Sprite.get(), std::max(window.Width - padding - 50, 30.0f),
                                 std::max(window.Height - padding - 50, 30.0f), false);
}

void DesignConsoleEditSpriteScreen::DrawProportionalSpriteInRect(const Motor::Sprite* sprite, float maxWidth,
                                                                 float maxHeight, bool center) {
    // Keeps the divisions by w and h below from meeting zero; nothing is drawn then, not even an
    // empty box.
    if (!sprite || sprite->Rect.Width <= 0 || sprite->Rect.Height <= 0)
        return;
    const float w = sprite->Rect.Width;
    const float h = sprite->Rect.Height;
    float width = maxWidth;
    float height = h * maxWidth / w;
    // A 100 by 200 picture in 330 by 230 would be 660 high at full width; 3.3 exceeds 1.15, so the
    // height rules and it is drawn 115 by 230.
    if (maxWidth / w > maxHeight / h) {
        width = w * maxHeight / h;
        height = maxHeight;
    }
    Motor::Gui& gui = Motor::Gui::Instance();
    if (!center) {
        gui.Image(*sprite, {.Width = width, .Height = height});
        return;
    }
    // The box keeps its size whatever the picture's shape, and the picture sits in its middle.
    gui.Column(
        [&] {
            gui.Space((maxHeight - height) / 2);
            gui.Row([&] {
                gui.Space((maxWidth - width) / 2);
                gui.Image(*sprite, {.Width = width, .Height = height});
            });
            gui.Space((maxHeight - height) / 2);
        },
        {.Width = maxWidth, .Height = maxHeight});
}

// The sprite list is fetched once, when the picker opens, and filtered anew in each pass.
DesignConsolePickSpriteScreen::DesignConsolePickSpriteScreen(std::shared_ptr<Motor::Sprite> originalSprite,
                                                             SpriteSetter setter)
    : OriginalSprite(std::move(originalSprite)), AllSprites(Motor::Sprite::All()), Setter(std::move(setter)) {}

void DesignConsolePickSpriteScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    DesignConsoleScreen::OnGUI(displayer);
    const Motor::Rect& window = displayer.WindowRect();
    // Set before the first DisplaySprite, which reads it: a window of 400 by 300 gives boxes of
    // 60.
    SpriteSize = std::min(window.Width / 5, window.Height / 5);
    DesignConsoleTextControl::DisplayOnce("<b>Original Sprite</b>", false);
    DisplaySprite(displayer, OriginalSprite);
    if (picked)
        return;
    if (DesignConsoleButtonControl::DisplayOnce("Set to null")) {
        PickSprite(displayer, nullptr);
        return;
    }
    Filter = DesignConsoleTextFieldControl::DisplayOnce("Filter", Filter);
    // A copy: picking pops this screen.
    const auto sprites = AllSprites;
    for (const auto& sprite : sprites) {
        // The original is already shown at the top. The filter is a case-sensitive substring:
        // "cat" keeps "cat_idle" and drops "Cat".
        if (sprite == OriginalSprite || (!Filter.empty() && sprite->Name.find(Filter) == std::string::npos))
            continue;
        // The rest of the pass belongs to the screen below.
        if (picked)
            return;
        DisplaySprite(displayer, sprite);
    }
}

void DesignConsolePickSpriteScreen::DisplaySprite(DesignConsoleDisplayer& displayer,
                                                  const std::shared_ptr<Motor::Sprite>& sprite) {
    Motor::Gui& gui = Motor::Gui::Instance();
    bool chosen = false;
    gui.Row([&] {
        DesignConsoleEditSpriteScreen::DrawProportionalSpriteInRect(sprite.get(), SpriteSize, SpriteSize, true);
        gui.Column([&] {
            DesignConsoleTextControl::DisplayOnce(sprite
                                                      ? sprite->Name + ": " + Base::FormatNumber(sprite->Rect.Width) +
                                                            "x" + Base::FormatNumber(sprite->Rect.Height)
                                                      : "(null)",
                                                  false);
            chosen = DesignConsoleButtonControl::DisplayOnce("Choose " + NameOf(sprite));
        });
    });
    // Acted on after the row is closed, so the pop and any error from the setter fall outside the
    // layout callbacks.
    if (chosen)
        PickSprite(displayer, sprite);
}

void DesignConsolePickSpriteScreen::PickSprite(DesignConsoleDisplayer& displayer,
                                               std::shared_ptr<Motor::Sprite> sprite) {
    // Called before picked is set, so a setter that raises leaves the picker open for another
    // choice.
    if (Setter)
        Setter(std::move(sprite));
    picked = true;
    displayer.PopScreen();
}

}  // namespace Zarel::Util::DesignConsole
