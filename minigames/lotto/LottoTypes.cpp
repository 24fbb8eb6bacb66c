/*
 * Ties string names to the lottery's classes: components go into the scene's registry, pages
 * through RegisterScreen. Layers and physics component types come first, because the machine's
 * balls, drum and rod depend on both. Nothing is stored here, so the one call fills tables that
 * live elsewhere.
 */
#include "minigames/lotto/LottoTypes.h"

#include "game/ui/UITypes.h"
#include "minigames/lotto/machine/LottoBot.h"
#include "minigames/lotto/machine/LottoPhyBall.h"
#include "minigames/lotto/machine/LottoPhyCircle.h"
#include "minigames/lotto/machine/LottoPhyRod.h"
#include "minigames/lotto/machine/LottoPhysic.h"
#include "minigames/lotto/screens/UIExplanation.h"
#include "minigames/lotto/screens/UIGetRewards.h"
#include "minigames/lotto/screens/UIPastDraw.h"
#include "minigames/lotto/screens/UIPickNumbers.h"
#include "minigames/lotto/screens/UIVexaLotto.h"
#include "minigames/lotto/ui/ItemPastDraw.h"
#include "minigames/lotto/ui/LottoBall.h"
#include "minigames/lotto/ui/LottoGroup.h"
#include "minigames/lotto/ui/Marquee.h"
#include "minigames/lotto/ui/YourGroup.h"
#include "platform/physics/Registration.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game::Lotto {

void RegisterLottoTypes() {
    // Balls look up "UIBall" and "UIRewardBall" by name, so both must exist before a machine runs.
    // Names already defined are skipped, which makes the second call from
    // LottoPhysic::SetCollisions harmless.
    LottoPhysic::DefineLayers();
    // The machine in the main screen's template is made of bodies and colliders.
    Physics::RegisterComponentTypes();
    // The string is passed separately from the class, so renaming a class in code must leave its
    // string as the templates spell it.
    Scene::ComponentRegistry::Register<LottoPhysic>("LottoPhysic");
    Scene::ComponentRegistry::Register<LottoPhyBall>("LottoPhyBall");
    Scene::ComponentRegistry::Register<LottoPhyCircle>("LottoPhyCircle");
    Scene::ComponentRegistry::Register<LottoPhyRod>("LottoPhyRod");
    Scene::ComponentRegistry::Register<LottoBot>("LottoBot");
    Scene::ComponentRegistry::Register<LottoBall>("LottoBall");
    Scene::ComponentRegistry::Register<LottoGroup>("LottoGroup");
    Scene::ComponentRegistry::Register<YourGroup>("YourGroup");
    Scene::ComponentRegistry::Register<ItemPastDraw>("ItemPastDraw");
    Scene::ComponentRegistry::Register<Marquee>("Marquee");
    RegisterScreen<UIVexaLotto>("UIVexaLotto");
    RegisterScreen<UIPickNumbers>("UIPickNumbers");
    RegisterScreen<UIGetRewards>("UIGetRewards");
    RegisterScreen<UIPastDraw>("UIPastDraw");
    RegisterScreen<UIExplanation>("UIExplanation");
}

}  // namespace Game::Lotto
