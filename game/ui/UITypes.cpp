/*
 * Keeps a table from screen names to factories and fills it, together with the scene's component
 * registry, at start-up. RegisterUITypes enters the components that templates name and then the
 * screens; RegisterScreen also records a layout path for its class before the factory goes into
 * the table. CreateScreen later looks a name up and runs its factory. The table has no lock, so
 * adding and creating must not overlap on different threads.
 */
#include "game/ui/UITypes.h"

#include <functional>
#include <map>
#include <string>

#include "framework/behaviour/CComponent.h"
#include "framework/ui/LayoutPaths.h"
#include "framework/widget/WidgetTypes.h"
#include "game/ui/Ball.h"
#include "game/ui/GameUI.h"
#include "game/ui/InfoUI.h"
#include "game/ui/NoviceGuideUI.h"
#include "game/ui/ResetUI.h"
#include "game/ui/SettingUI.h"
#include "game/ui/UIHighLayer.h"
#include "game/ui/UITestPanel.h"
#include "game/ui/widget/GuideMask.h"
#include "game/ui/widget/ImageButton.h"
#include "game/ui/widget/SettingButton.h"
#include "game/ui/widget/SimpleLock.h"
#include "game/ui/widget/SimpleToggle.h"
#include "game/ui/widget/TextButton.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Registration.h"

namespace Game {

namespace {

using Factory = std::function<std::shared_ptr<Casual::HostedBehaviour>()>;

// The table is built on first use, so a screen can be added even while other static objects are
// still being set up. The transparent comparator std::less<> lets CreateScreen search with a
// string_view without making a string first.
std::map<std::string, Factory, std::less<>>& Screens() {
    static std::map<std::string, Factory, std::less<>> screens;
    return screens;
}

}  // namespace

void detail::AddScreen(std::string name, Factory factory) {
    Screens()[std::move(name)] = std::move(factory);
}

void RegisterUITypes() {
    // What the screen templates are made of.
    ::UI::RegisterComponentTypes();
    Casual::CComponent::RegisterType();
    RegisterWidgetTypes();

    Scene::ComponentRegistry::Register<UI::Ball>("Ball");
    Scene::ComponentRegistry::Register<Widget::SimpleButton>("SimpleButton");
    Scene::ComponentRegistry::Register<Widget::LabelButton>("LabelButton");
    Scene::ComponentRegistry::Register<Widget::SettingButton>("SettingButton");
    Scene::ComponentRegistry::Register<Widget::TextButton>("TextButton");
    Scene::ComponentRegistry::Register<Widget::ImageButton>("ImageButton");
    Scene::ComponentRegistry::Register<Widget::SimpleToggle>("SimpleToggle");
    Scene::ComponentRegistry::Register<Widget::SimpleLock>("SimpleLock");
    Scene::ComponentRegistry::Register<GuideMask>("GuideMask");

    RegisterScreen<UIHighLayer>("UIHighLayer");
    RegisterScreen<GameUI>("GameUI");
    RegisterScreen<SettingUI>("SettingUI");
    RegisterScreen<UITestPanel>("UITestPanel");
    RegisterScreen<UI::ResetUI>("ResetUI");
    RegisterScreen<UI::NoviceGuideUI>("NoviceGuideUI");
    RegisterScreen<UI::InfoUI>("InfoUI");
}

void AddScreen(std::string_view name, std::function<std::shared_ptr<Casual::HostedBehaviour>()> factory) {
    Screens()[std::string(name)] = std::move(factory);
}

std::shared_ptr<Casual::HostedBehaviour> CreateScreen(std::string_view className) {
    auto it = Screens().find(className);
    // The stored factory runs on each call, so creating "GameUI" twice gives two separate
    // behaviours.
    return it != Screens().end() ? it->second() : nullptr;
}

}  // namespace Game
