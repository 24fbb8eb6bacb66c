#pragma once

#include "framework/extra/ManagerProvider.h"

namespace Norvik::SDK::FX {

// The cash service's start (never an error) and quit.
class IFXInternal : public Norvik::Extra::IManagerInternal {};

}  // namespace Norvik::SDK::FX
