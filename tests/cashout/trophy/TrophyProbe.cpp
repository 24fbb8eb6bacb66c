/*
 * Finds a slot of the open trophy screen by its index, then reports its amount text and flags or
 * clicks its button through the pointer. Both calls share one lookup, whose null they turn into
 * nullopt or false.
 */
#include "TrophyProbe.h"

#include "cashout/trophy/UIVexaTrophyPP.h"
#include "framework/ui/IUI.h"
#include "platform/app/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/Text.h"

namespace TrophyTest {

namespace {
// Indexes count from 0. A negative one is refused before the cast to size_t, which would turn -1
// into a huge index.
Game::ItemPPReward* Slot(App::Container& services, int index) {
    auto screen = services.Resolve<Norvik::Extra::UI::IUI>()->GetUI<Game::UIVexaTrophyPP>();
    if (!screen || index < 0 || index >= static_cast<int>(screen->Rows().size())) {
        return nullptr;
    }
    return screen->Rows()[static_cast<size_t>(index)];
}
}  // namespace

std::optional<SlotView> ReadSlot(App::Container& services, int index) {
    Game::ItemPPReward* slot = Slot(services, index);
    if (slot == nullptr) {
        return std::nullopt;
    }
    return SlotView{slot->go_amount->text(), slot->m_Button->Interactable(), slot->GetRewarded->activeSelf()};
}

bool ClickSlot(App::Container& services, int index) {
    Game::ItemPPReward* slot = Slot(services, index);
    if (slot == nullptr) {
        return false;
    }
    // Copies share the template's name: a unique one gives the pointer a path to it.
    const std::string name = "Slot" + std::to_string(index);
    // The name stays after the click. It depends on the index alone, so clicking slot 3 again
    // looks for Slot3 once more.
    slot->gameObject().SetName(name);
    return ::UI::PointerDispatcher::Current()->ClickObject(
               "UIRoot/UIVexaTrophyPP/Panel/GiftScrollView/Viewport/Content/" + name + "/Button") != nullptr;
}

}  // namespace TrophyTest
