#include "features/FeatureScreens.h"

#include "features/daily/DailyTypes.h"
#include "features/flygift/FlyGiftTypes.h"
#include "features/rate/ItemRate.h"
#include "features/rewardanim/CoinAnim.h"
#include "features/rate/UIRate.h"
#include "features/task/TaskTypes.h"
#include "game/ui/UITypes.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game {

void RegisterFeatureScreens() {
    Scene::ComponentRegistry::Register<ItemRate>("ItemRate");
    Scene::ComponentRegistry::Register<Effect::CoinAnim>("CoinAnim");
    RegisterScreenType<UIRate>("UIRate");
    RegisterDailyTypes();
    RegisterTaskTypes();
    RegisterFlyGiftTypes();
}

}  // namespace Game
