/*
 * Ties the component and screen classes of the features to the names they are created by, partly
 * here and partly through one registration helper per feature.
 */
#include "features/FeatureScreens.h"

#include "features/daily/DailyTypes.h"
#include "features/effect/ABaseParEffect.h"
#include "features/effect/EffFireworks.h"
#include "features/flygift/FlyGiftTypes.h"
#include "features/rate/ItemRate.h"
#include "features/rewardanim/CoinAnim.h"
#include "features/rewardanim/RewardAnimComp.h"
#include "features/rate/UIRate.h"
#include "features/redpoint/GameTestRedPoint.h"
#include "features/task/TaskTypes.h"
#include "game/ui/UITypes.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game {

void RegisterFeatureScreens() {
    // The string is the key a type is found by, so it must stay the same as the name used in
    // templates.
    Scene::ComponentRegistry::Register<ItemRate>("ItemRate");
    Scene::ComponentRegistry::Register<Effect::CoinAnim>("CoinAnim");
    RegisterComponentOnce<Vexa::Effect::RewardAnimComp>("RewardAnimComp");
    RegisterComponentOnce<Vexa::Effect::ABaseParEffect>("ABaseParEffect");
    RegisterComponentOnce<Vexa::Effect::EffFireworks>("EffFireworks");
    RegisterComponentOnce<GameTestRedPoint>("GameTestRedPoint");
    RegisterScreenType<UIRate>("UIRate");
    // These three register their features' own types, so a new type in one of them needs no change
    // here.
    RegisterDailyTypes();
    RegisterTaskTypes();
    RegisterFlyGiftTypes();
}

}  // namespace Game
