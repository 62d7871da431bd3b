/*
 * Enters the toolkit's component types into the one type registry, grouped by family. The details
 * stay with the types: ActionRunner, for one, lists its fields in its own Describe, so only its
 * name is needed here.
 */
#include "ui/RegisterTypes.h"

#include "base/Reflection.h"
#include "ui/actions/ActionRunner.h"
#include "ui/cameras/AreaCamera.h"
#include "ui/cameras/ClippingRect.h"
#include "ui/configurable/ConfigurableUIComponent.h"
#include "ui/controls/AnimationButton.h"
#include "ui/controls/ControlLayer.h"
#include "ui/controls/NinePointButton.h"
#include "ui/controls/SendMessageOnClick.h"
#include "ui/controls/SliderHandle.h"
#include "ui/controls/SpriteButton.h"
#include "ui/controls/ValueSlider.h"
#include "ui/dialogs/AlertDisplayer.h"
#include "ui/dialogs/GUIDialog.h"
#include "ui/layout/ResizePrefab.h"
#include "ui/layout/ResizeRootUI.h"
#include "ui/layout/Size3D.h"
#include "ui/scrolling/CollapseController.h"
#include "ui/scrolling/ScrollController.h"
#include "ui/scrolling/ScrollableGameObject.h"
#include "ui/sprites/NinePoint.h"
#include "ui/sprites/RendererLayer.h"
#include "ui/text/EditText.h"
#include "ui/text/TextBox.h"
#include "ui/text/UpdateFPSLabel.h"
#include "ui/touch/TouchEventListener.h"
#include "ui/util/DisableObjectForPlatform.h"
#include "ui/util/SelectParentOnSelect.h"

namespace Zarel::Ui {

void RegisterTypes() {
    // The reference matters: a plain auto would ask for a copy, and the types would not reach the
    // shared registry.
    auto& registry = Base::TypeRegistry::Instance();
    // A new component has to be added to one of these lists, or this function does not register
    // it. Some types, such as TouchDispatcher and CollapsableGameObject, come in through headers
    // named after another type, so check for them before dropping an include.
    registry.Add<ActionRunner>();
    registry.Add<TouchDispatcher, TouchEventListener>();
    registry.Add<Control, ControlLayer, ValueSlider, SliderHandle>();
    registry.Add<Button, SpriteButton, AnimationButton, NinePointButton, SendMessageOnClick>();
    registry.Add<SizeBehavior, Size3D, ResizeRootUI, ResizePrefab>();
    registry.Add<ScrollController, ScrollableGameObject, CollapseController, CollapsableGameObject>();
    registry.Add<AreaCamera, ClippingRect>();
    registry.Add<NinePoint, RendererLayer>();
    registry.Add<TextBox, EditText, UpdateFPSLabel>();
    registry.Add<Util::AlertDisplayer, Util::ConfigurableUIComponent, Util::GUIDialog>();
    registry.Add<DisableObjectForPlatform, Util::SelectParentOnSelect>();
}

}  // namespace Zarel::Ui
