/*
 * Fills the component registry with the widget classes through one guarded helper, so that a type
 * can be looked up by its string name.
 */
#include "framework/widget/WidgetTypes.h"

#include "framework/widget/CameraBind.h"
#include "framework/widget/PanelMoveComp.h"
#include "framework/widget/PanelScaleComp.h"
#include "framework/widget/TransformMoveTween.h"
#include "framework/widget/UICycleLayout.h"
#include "framework/widget/UIFitComp.h"
#include "framework/widget/VertexZoom.h"
#include "framework/widget/XAudioButton.h"
#include "framework/widget/XFadeButton.h"
#include "framework/widget/XLabel.h"
#include "framework/widget/XLongPressButton.h"
#include "framework/widget/XProg.h"
#include "framework/widget/XScaleButton.h"
#include "framework/widget/XSwitchButton.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game {

namespace {
template <class T>
void Register(const char* name) {
    // A name already registered is left as it is, whichever type holds it; this makes a second
    // call of RegisterWidgetTypes do nothing.
    if (!Scene::ComponentRegistry::IsRegistered(name)) {
        Scene::ComponentRegistry::Register<T>(name);
    }
}
}  // namespace

// Each string is the key for its class in the registry and repeats the class name. Changing one
// breaks the templates that use it, and a new widget needs its own line and include here.
void RegisterWidgetTypes() {
    Register<XScaleButton>("XScaleButton");
    Register<XFadeButton>("XFadeButton");
    Register<XAudioButton>("XAudioButton");
    Register<XLongPressButton>("XLongPressButton");
    Register<XSwitchButton>("XSwitchButton");
    Register<XLabel>("XLabel");
    Register<XProg>("XProg");
    Register<PanelMoveComp>("PanelMoveComp");
    Register<PanelScaleComp>("PanelScaleComp");
    Register<TransformMoveTween>("TransformMoveTween");
    Register<UICycleLayout>("UICycleLayout");
    Register<UIFitComp>("UIFitComp");
    Register<CameraBind>("CameraBind");
    Register<VertexZoom>("VertexZoom");
}

}  // namespace Game
