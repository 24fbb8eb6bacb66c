#pragma once

#include "framework/extra/ManagerProvider.h"
#include "services/ad/ADManager.h"

namespace Norvik::SDK::AD {

// "Norvik.ADManager": binds IAD to ADManager as a singleton with the alias IADInternal.
class ADProvider : public Norvik::Extra::ManagerProvider<IAD, IADInternal, ADManager> {
public:
    ADProvider() : ManagerProvider("Norvik.ADManager") {}
};

}  // namespace Norvik::SDK::AD
