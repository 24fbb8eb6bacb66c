#pragma once
// The feature screens and widgets by class name: the screen "UIRate" and the component "ItemRate" of its
// template, and those of the daily sign-in and the novice tasks. Idempotent; the boot calls it after
// RegisterUITypes().

namespace Game {

void RegisterFeatureScreens();

}  // namespace Game
