#pragma once
// Registration of the novice tasks' screen and widgets by class name: the screen "UINoviceTask" and the
// components "ItemNoviceTask", "TaskMarquee". Idempotent; call it after Game::RegisterUITypes().
namespace Game {

void RegisterTaskTypes();

}  // namespace Game
