#pragma once

#include "game/controller/IController.h"

namespace Game {

// The reward animation service (coins and fragments flying to the HUD); the start-up wakes and starts it.
class IRewardAnim : public IController {};

}  // namespace Game
