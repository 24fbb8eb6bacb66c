/*
 * Finds the open prize list through the container's UI service, copies its rows into plain strings
 * and clicks a claim button by its scene path. The list is looked up anew on each call, so nothing
 * is kept between calls.
 */
#include "ScatterProbe.h"

#include "cashout/scatter/RedeemGiftItem.h"
#include "cashout/scatter/UIVEXARedeemGift.h"
#include "framework/ui/IUI.h"
#include "platform/app/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerDispatcher.h"

namespace ScatterTest {

namespace {
std::shared_ptr<Game::UIVEXARedeemGift> List(App::Container& services) {
    return services.Resolve<Norvik::Extra::UI::IUI>()->GetUI<Game::UIVEXARedeemGift>();
}
}  // namespace

std::optional<std::vector<GiftRowView>> ReadGiftList(App::Container& services) {
    auto list = List(services);
    if (!list) {
        return std::nullopt;
    }
    std::vector<GiftRowView> rows;
    for (const Game::RedeemGiftItem* row : list->Rows()) {
        // A row without a picture has a null sprite and is reported with an empty icon name.
        const auto& icon = row->TitleIcon->sprite();
        rows.push_back({row->Name->text(), row->Account->text(), icon ? icon->name() : std::string()});
    }
    return rows;
}

bool ClickClaim(App::Container& services, int index) {
    auto list = List(services);
    // The index is checked while still signed, because a negative one cast to size_t would become
    // a huge position.
    if (!list || index < 0 || index >= static_cast<int>(list->Rows().size())) {
        return false;
    }
    // Copies share the template's name: a unique one gives the pointer a path to it.
    const std::string name = "Row" + std::to_string(index);
    list->Rows()[static_cast<size_t>(index)]->gameObject().SetName(name);
    return ::UI::PointerDispatcher::Current()->ClickObject("UIRoot/UIVEXARedeemGift/Panel/ScrollView/Viewport/Content/" +
                                                           name + "/ClaimButton") != nullptr;
}

}  // namespace ScatterTest
