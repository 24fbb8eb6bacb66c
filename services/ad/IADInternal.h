#pragma once

#include "framework/extra/ManagerProvider.h"

namespace Norvik::SDK::AD {

// What the provider calls: start (never an error) and quit.
class IADInternal : public Norvik::Extra::IManagerInternal {};

}  // namespace Norvik::SDK::AD
