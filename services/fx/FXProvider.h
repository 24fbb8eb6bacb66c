#pragma once

#include "framework/extra/ManagerProvider.h"
#include "services/fx/FXManager.h"

namespace Norvik::SDK::FX {

// "Norvik.FXManager": binds IFX to FXManager as a singleton with the alias IFXInternal.
class FXProvider : public Norvik::Extra::ManagerProvider<IFX, IFXInternal, FXManager> {
public:
    FXProvider() : ManagerProvider("Norvik.FXManager") {}
};

}  // namespace Norvik::SDK::FX
