#pragma once
// Registration of the game core's screens and simple widgets by class name.
//   Components (templates carry them): "Ball", "SimpleButton", "LabelButton", "SettingButton",
//   "TextButton", "ImageButton", "SimpleToggle", "SimpleLock", "GuideMask".
//   Screens (opened by name): "UIHighLayer", "GameUI", "SettingUI", "UITestPanel", "ResetUI",
//   "NoviceGuideUI", "InfoUI"; their layout paths are recorded for the page service.
// It also registers what the screen templates are made of: the UI toolkit's components, the behaviour
// host "CComponent" and the framework's widgets ("XScaleButton", ...).
// Idempotent; call it at start-up before the first template is made or screen opened.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/behaviour/HostedBehaviour.h"
#include "framework/ui/LayoutPaths.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game {

void RegisterUITypes();

// Adds a screen of a subsystem above the game core (cash-out, features) under name; a later call for
// the same name replaces the factory.
void AddScreen(std::string_view name, std::function<std::shared_ptr<Casual::HostedBehaviour>()> factory);
template <class T>
void RegisterScreenType(std::string_view name) {
    Norvik::Extra::UI::LayoutPaths::Register<T>();
    AddScreen(name, [] { return std::make_shared<T>(); });
}

// A new behaviour of the registered screen class of that name, or nullptr for an unknown name.
std::shared_ptr<Casual::HostedBehaviour> CreateScreen(std::string_view className);

namespace detail {
void AddScreen(std::string name, std::function<std::shared_ptr<Casual::HostedBehaviour>()> factory);
}

// Adds a screen class by name, also one of a later subsystem (its own registration, which game/boot
// calls at start-up). A second call for a name replaces the first.
template <class T>
void RegisterScreen(std::string name) {
    Norvik::Extra::UI::LayoutPaths::Register<T>();
    detail::AddScreen(std::move(name), [] { return std::make_shared<T>(); });
}

// Adds a template component type by name unless the name is taken already (registrations may repeat).
template <class T>
void RegisterComponentOnce(const char* name) {
    if (!Scene::ComponentRegistry::IsRegistered(name)) {
        Scene::ComponentRegistry::Register<T>(name);
    }
}

}  // namespace Game
