#include "minigames/spin/SpinTypes.h"

#include "game/ui/UITypes.h"
#include "minigames/spin/ItemPlace.h"
#include "minigames/spin/ItemPlaceGraphics.h"
#include "minigames/spin/ItemRewardInfo.h"
#include "minigames/spin/ItemSpinRedeem.h"
#include "minigames/spin/UISpinRedeemReward.h"
#include "minigames/spin/UISpinTickRedeem.h"
#include "minigames/spin/UIVexaSpin.h"
#include "minigames/spin/UIVexaSpinReward.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game {

namespace {

template <class T>
void RegisterComponent(const char* name) {
    if (!Scene::ComponentRegistry::IsRegistered(name)) {
        Scene::ComponentRegistry::Register<T>(name);
    }
}

}  // namespace

void RegisterSpinTypes() {
    RegisterComponent<ItemPlace>("ItemPlace");
    RegisterComponent<ItemPlaceGraphics>("ItemPlaceGraphics");
    RegisterComponent<ItemRewardInfo>("ItemRewardInfo");
    RegisterComponent<ItemSpinRedeem>("ItemSpinRedeem");
    RegisterScreen<UIVexaSpin>("UIVexaSpin");
    RegisterScreen<UIVexaSpinReward>("UIVexaSpinReward");
    RegisterScreen<UISpinTickRedeem>("UISpinTickRedeem");
    RegisterScreen<UISpinRedeemReward>("UISpinRedeemReward");
}

}  // namespace Game
