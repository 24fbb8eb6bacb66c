#pragma once

#include "game/controller/IController.h"

namespace Game {

// The lottery service; the start-up only wakes and starts it.
class ILotto : public IController {};

}  // namespace Game
