#include "features/daily/DailyTypes.h"

#include "features/daily/DayButton.h"
#include "features/daily/ItemSign.h"
#include "features/daily/UIVexaDaily.h"
#include "game/ui/UITypes.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game {

void RegisterDailyTypes() {
    if (!Scene::ComponentRegistry::IsRegistered("ItemSign")) {
        Scene::ComponentRegistry::Register<ItemSign>("ItemSign");
    }
    if (!Scene::ComponentRegistry::IsRegistered("DayButton")) {
        Scene::ComponentRegistry::Register<DayButton>("DayButton");
    }
    RegisterScreen<UIVexaDaily>("UIVexaDaily");
}

}  // namespace Game
