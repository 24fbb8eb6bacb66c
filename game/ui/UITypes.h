#pragma once
// Registration of the game core's screens and simple widgets by class name.
//   Components (templates carry them): "Ball", "SimpleButton", "LabelButton", "SettingButton",
//   "TextButton", "ImageButton", "SimpleToggle", "SimpleLock".
//   Screens (opened by name): "UIHighLayer", "GameUI", "SettingUI", "UITestPanel", "ResetUI",
//   "NoviceGuideUI", "InfoUI"; their layout paths are recorded for the page service.
// It also registers what the screen templates are made of: the UI toolkit's components, the behaviour
// host "CComponent" and the framework's widgets ("XScaleButton", ...).
// Idempotent; call it at start-up before the first template is made or screen opened.
#include <memory>
#include <string_view>

#include "framework/behaviour/HostedBehaviour.h"

namespace Game {

void RegisterUITypes();

// A new behaviour of the registered screen class of that name, or nullptr for an unknown name.
std::shared_ptr<Casual::HostedBehaviour> CreateScreen(std::string_view className);

}  // namespace Game
