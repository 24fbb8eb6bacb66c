/*
 * Binds each UI component class to a string name in the component registry, all in one static
 * initialiser that runs at the first call.
 */
#include "platform/ui/Registration.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/DragListener.h"
#include "platform/ui/GrayscaleEffect.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/PageKit.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace UI {

void RegisterComponentTypes() {
    // The language runs this initialiser once even when several threads call at the same time; the
    // others wait until it ends. If a registration throws, the static stays uninitialised and the
    // next call starts the list again from the top.
    static const bool done = [] {
        using Scene::ComponentRegistry;
        // The name is a literal, separate from the C++ type, so renaming a class does not change
        // the name that templates use. A new component type needs its own line here.
        ComponentRegistry::Register<Canvas>("Canvas");
        ComponentRegistry::Register<Image>("Image");
        ComponentRegistry::Register<Text>("Text");
        ComponentRegistry::Register<Button>("Button");
        ComponentRegistry::Register<InputField>("InputField");
        ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
        ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
        ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
        ComponentRegistry::Register<ScrollRect>("ScrollRect");
        ComponentRegistry::Register<Mask>("Mask");
        ComponentRegistry::Register<RectMask2D>("RectMask2D");
        ComponentRegistry::Register<Slider>("Slider");
        ComponentRegistry::Register<GrayscaleEffect>("GrayscaleEffect");
        ComponentRegistry::Register<MeshGraphic>("MeshGraphic");
        ComponentRegistry::Register<PointerDispatcher>("PointerDispatcher");
        ComponentRegistry::Register<DragListener>("DragListener");
        ComponentRegistry::Register<PageComponent>("PageComponent");
        // The value only gives the static something to hold.
        return true;
    }();
    (void)done;
}

}  // namespace UI
