#pragma once
// Registration of the daily sign-in's screen and widgets by class name: the screen "UIVexaDaily" and the
// components "ItemSign" and "DayButton". Idempotent; call it after Game::RegisterUITypes().
namespace Game {

void RegisterDailyTypes();

}  // namespace Game
