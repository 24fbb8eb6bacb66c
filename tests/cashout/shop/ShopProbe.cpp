/*
 * Turns the rows of a shop screen into plain RowView values and clicks inside them by building a
 * scene path. Shops opened by name are looked up in the UI service on each call, while the base
 * shop is kept in a variable here, so OpenBaseShop has to come before ReadBaseShop. Both ways of
 * reading end in the same Read, which copies what is on screen at that moment; a view does not
 * follow later changes.
 */
#include "ShopProbe.h"

#include "cashout/shop/BaseUIVexaShop.h"
#include "cashout/shop/UIVexaShop.h"
#include "framework/ui/IUI.h"
#include "platform/app/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PointerDispatcher.h"
#include "platform/ui/Text.h"

namespace ShopTest {

namespace {

// A null result stands for a shop that is not open; Read and ClickRow both check for it.
std::shared_ptr<Game::UIVexaShop> Shop(App::Container& services, const std::string& uiName) {
    return services.Resolve<Norvik::Extra::UI::IUI>()->GetUI<Game::UIVexaShop>(uiName);
}

// A missing text reads as "", so a caller cannot tell it from a text that is present but empty.
std::string TextOf(const ::UI::Text* text) { return text != nullptr ? text->text() : std::string(); }

}  // namespace

namespace {
std::optional<std::vector<RowView>> Read(const std::shared_ptr<Game::UIVexaShop>& shop);
// Null until the first OpenBaseShop, so ReadBaseShop gives nullopt before that. It shares
// ownership of the screen until the next opening replaces it.
std::shared_ptr<Game::BaseUIVexaShop> baseShop;
}  // namespace

// Each call makes a new screen. The variable is set even when OpenUI returns 0 for a failed
// opening, so the result has to be checked before the rows are read.
bool OpenBaseShop(App::Container& services) {
    baseShop = std::make_shared<Game::BaseUIVexaShop>();
    return services.Resolve<Norvik::Extra::UI::IUI>()->OpenUI("UIVexaShopPP", baseShop, {}) != 0;
}

std::optional<std::vector<RowView>> ReadBaseShop(App::Container&) { return Read(baseShop); }

std::optional<std::vector<RowView>> ReadShop(App::Container& services, const std::string& uiName) {
    return Read(Shop(services, uiName));
}

namespace {
std::optional<std::vector<RowView>> Read(const std::shared_ptr<Game::UIVexaShop>& shop) {
    if (!shop) {
        return std::nullopt;
    }
    std::vector<RowView> rows;
    for (const auto& row : shop->Items()) {
        // Fields that the row's state does not fill keep their defaults. A bar of -1 therefore
        // means a state without bars, distinct from an empty bar at 0.
        RowView v;
        v.item = row->VexaItem().name;
        v.state = static_cast<int>(row->CurState());
        v.shown = row->gameObject() != nullptr && row->gameObject()->activeSelf();
        const Scene::Component* children[] = {row->go_StateNormal, row->go_StateAdCondi, row->go_StateActiveOrder,
                                              row->go_StateWaitDes};
        // Counted instead of reduced to yes or no, so a test can notice a row that shows two
        // states at once. A null child counts as not shown.
        for (const Scene::Component* c : children) {
            v.activeChildren += c != nullptr && c->gameObject().activeSelf() ? 1 : 0;
        }
        // Texts are taken from the current state's child alone, so old text left in the other
        // children does not reach the view.
        switch (row->CurState()) {
            case Game::ERedeemState::ENormal:
                v.cash = TextOf(row->go_TxtCash);
                break;
            case Game::ERedeemState::EAdCondi: {
                const auto* w = row->go_StateAdCondi;
                v.cash = TextOf(w->TMCash);
                v.countDown = TextOf(w->TMCountDown);
                v.prog = TextOf(w->TxtAdProg);
                v.tip = TextOf(w->TxtCondiTip);
                // The bars are read without the null check the texts get: a row in this state must
                // have its widget and both bars set.
                v.barTop = w->AdProg->fillAmount();
                v.barBottom = w->ItemProg->fillAmount();
                break;
            }
            case Game::ERedeemState::EActiveOrder: {
                const auto* w = row->go_StateActiveOrder;
                v.cash = TextOf(w->TMCash);
                v.countDown = TextOf(w->TMCountDown);
                v.prog = TextOf(w->TxtProg);
                v.tip = TextOf(w->TxtCondiTip);
                v.barTop = w->ProgTop->fillAmount();
                v.barBottom = w->ProgBot->fillAmount();
                break;
            }
            case Game::ERedeemState::EWaitDes:
                v.cash = TextOf(row->go_TxtWaitDesCash);
                v.tip = TextOf(row->go_TxtWaitDesTip);
                break;
        }
        rows.push_back(std::move(v));
    }
    return rows;
}
}  // namespace

bool ClickRow(App::Container& services, const std::string& uiName, const std::string& item,
              const std::string& childPath) {
    auto shop = Shop(services, uiName);
    if (!shop) {
        return false;
    }
    // The first row of that item with an object is the one clicked, which matters when a list
    // holds an item twice. For g1 and "BtnRedeem" the path ends in Content/Row_g1/BtnRedeem, and
    // the row keeps its new name afterwards.
    for (const auto& row : shop->Items()) {
        if (row->VexaItem().name == item && row->gameObject() != nullptr) {
            // Copies share the template's name: a unique one gives the pointer a path to it.
            row->gameObject()->SetName("Row_" + item);
            return ::UI::PointerDispatcher::Current()->ClickObject("UIRoot/" + uiName +
                                                                   "/Panel/ScrollView/Viewport/Content/Row_" +
                                                                   item + "/" + childPath) != nullptr;
        }
    }
    return false;
}

std::vector<std::string> Balances(const std::string& uiName) {
    std::vector<std::string> out;
    // PayPal comes first and Amazon second, the order callers index by. A label that is not found
    // still adds "", so the positions hold.
    for (const char* label : {"PPLabel", "AMLabel"}) {
        Scene::GameObject* o = Scene::GameObject::Find("UIRoot/" + uiName + "/Panel/" + label + "/title");
        auto* text = o != nullptr ? o->GetComponent<::UI::Text>() : nullptr;
        out.push_back(TextOf(text));
    }
    return out;
}

}  // namespace ShopTest
