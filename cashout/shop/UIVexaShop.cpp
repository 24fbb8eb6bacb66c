/*
 * Builds and runs a redeem shop whose currency, items and row class come from the subclass.
 * DoStart fetches the order store, then ShowList pairs each listed item with its order and
 * TryCreateItem turns the pair into a row. From then on a one-second timer ticks the rows, and two
 * events refresh the balances or a single row. The three subscriptions call back into the screen,
 * so DoDestroy releases them.
 */
#include "cashout/shop/UIVexaShop.h"

#include "cashout/shop/UIVexaShopAM.h"
#include "cashout/shop/UIVexaShopPP.h"

#include <algorithm>
#include <utility>

#include "framework/audio/AudioExtends.h"
#include "framework/audio/IAudio.h"
#include "framework/behaviour/CComponent.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/util/GameEx.h"
#include "game/consts/GameConst.h"
#include "game/data/ShopEntity.h"
#include "game/event/EventRedeemOneItem.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/rx/Interval.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Template.h"
#include "services/fx/FXMoney.h"
#include "services/fx/IFX.h"

namespace Game {

using Norvik::Extra::Utils::ExtraTime;

namespace {
bool IsCustom(const VexaNS::VexaItem& item) {
    // Names are looked up per currency, so a name listed for one currency does not make an item of
    // another currency custom.
    const auto names = GameConst::CustomVexaItemNames.find(item.currency);
    return names != GameConst::CustomVexaItemNames.end() &&
           std::find(names->second.begin(), names->second.end(), item.name) != names->second.end();
}
}  // namespace

bool UIVexaShop::HeldBack(const VexaNS::VexaItem& item, bool ordered) const { return !ordered && IsCustom(item); }

void UIVexaShop::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_BtnReturn", m_BtnReturn);
    b.Field("m_ScrollView", m_ScrollView);
    b.Field("m_PPLabel", m_PPLabel);
    b.Field("m_AMLabel", m_AMLabel);
    b.Field("m_ItemShop", m_ItemShop);
}

void UIVexaShop::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
    _entity = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
}

void UIVexaShop::DoAwake() {
    if (m_BtnReturn != nullptr) {
        m_BtnReturn->OnClick().AddListener([this] { OnReturnClick(); });
    }
    // Without an event service the shop still opens, but balance changes and redeems do not reach
    // it.
    if (_event) {
        _fxMoney = _event->Register<Norvik::SDK::FX::FXMoney>([this](const std::any& p) { OnFxMoneyHandler(p); });
        _redeemOne =
            _event->Register<Events::EventRedeemOneItem>([this](const std::any& p) { OnRedeemItemHandler(p); });
    }
}

void UIVexaShop::DoStart() {
    // Must come before ShowList, which builds no rows when the store is null.
    _shopEntity = _entity ? _entity->Get<ShopEntity>() : nullptr;
    if (_audio) {
        Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_audio, "ui_pop_open", 0);
    }
    Tasks().Start(ShowList(_currency));
    // The period is in milliseconds. The timer starts after the rows are built, and the kept
    // handle lets DoDestroy stop it.
    _observable = Rx::Interval(1000, [this](int64_t tick) { OnIntervalHandler(tick); });
    ShowCurrencies();
}

void UIVexaShop::DoDestroy() {
    // The callbacks capture this screen, so they have to end before it goes away.
    _observable.Reset();
    _fxMoney.Reset();
    _redeemOne.Reset();
}

Async::Task<> UIVexaShop::ShowList(std::string) {
    if (_shopEntity == nullptr) {
        Core::Log::Error(UIName() + ": no entity store");
        co_return;
    }
    for (const VexaNS::VexaItem& listed : MayShowItems()) {
        // A null order means the item has not been ordered; the row is still built unless HeldBack
        // says otherwise.
        std::shared_ptr<RedeemData> order = _shopEntity->GetRedeem(listed.currency, listed.name);
        if (HeldBack(listed, order != nullptr)) {
            continue;
        }
        VexaNS::VexaItem item = listed;
        // An ordered custom item shows the amount stored with its order instead of the listed
        // value.
        if (order && IsCustom(item)) {
            // A copy: the list is kept for the run and other readers need the configured value.
            item.value = order->RedeemCashAmount;
        }
        TryCreateItem(std::move(order), std::move(item));
    }
}

void UIVexaShop::TryCreateItem(std::shared_ptr<RedeemData> redeemDbData, VexaNS::VexaItem item) {
    const int64_t now = ExtraTime::GetUTCTimeStamp();
    // An end time of 0 means the order does not expire. The limit itself counts as expired: with
    // an end of 1000 the row is still built at 999 but not at 1000.
    if (redeemDbData && redeemDbData->ExchangeTicksDisapper != 0 && redeemDbData->ExchangeTicksDisapper <= now) {
        return;
    }
    if (m_ItemShop == nullptr || m_ScrollView == nullptr || m_ScrollView->content() == nullptr) {
        Core::Log::Error(UIName() + ": no row template or list to put rows in");
        return;
    }
    Scene::GameObject* copy = Scene::Instantiate(*m_ItemShop, m_ScrollView->content());
    if (copy == nullptr) {
        return;
    }
    auto* host = copy->GetComponent<Casual::CComponent>();
    if (host == nullptr) {
        Core::Log::Error(UIName() + ": the row template has no CComponent");
        // The copy already sits in the list, so it is removed; otherwise an empty row would stay
        // on screen.
        Scene::GameObject::Destroy(copy);
        return;
    }
    std::shared_ptr<ItemShop> row = CreateRow();
    host->AttachBehaviour(row);  // binds, injects and runs the row's creation step
    // Scale and position are set explicitly so that the row does not depend on the values saved in
    // the template.
    copy->transform().SetLocalScale({1, 1, 1});
    if (Scene::RectTransform* rect = copy->rectTransform()) {
        rect->SetAnchoredPosition3D({0, 0, 0});
    }
    // Follows AttachBehaviour because the row's parts and services are bound there. The row joins
    // _items only afterwards, so ticks and redeem events reach rows that are already filled.
    row->Init(item, std::move(redeemDbData));
    _items.push_back(std::move(row));
}

void UIVexaShop::OnReturnClick() {
    if (_audio) {
        Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_audio, "ui_pop_close", 0);
    }
    Close();
}

// Adds a log line, then leaves the sound and the closing to the base.
void UIVexaShopPP::OnReturnClick() {
    Core::Log::Info("VexaShopPPLogic -> OnReturnClick");
    UIVexaShop::OnReturnClick();
}

void UIVexaShop::ShowCurrencies() {
    const auto label = [this](XLabel* l, const char* currency) {
        if (l != nullptr && l->Title() != nullptr) {
            // Without the cash service the balance is written as 0 instead of keeping the
            // template's text.
            l->Title()->SetText(GameEx::FormatCash(_fx ? _fx->GetCurrentCash(currency) : 0.0f, true, "$"));
        }
    };
    label(m_PPLabel, GameConst::CURRENCY_PP);
    label(m_AMLabel, GameConst::CURRENCY_AM);
}

void UIVexaShop::OnIntervalHandler(int64_t) {
    for (const auto& item : _items) {
        item->OnUpdateSec();
    }
}

void UIVexaShop::OnFxMoneyHandler(const std::any&) { ShowCurrencies(); }

void UIVexaShop::OnRedeemItemHandler(const std::any& payload) {
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // such an event is ignored.
    const auto* e = std::any_cast<Events::EventRedeemOneItem>(&payload);
    if (e == nullptr) {
        return;
    }
    for (const auto& item : _items) {
        // Matched by item name; the first row that fits is re-read and the search ends. An item
        // without a row, such as an expired one, changes nothing.
        if (item->VexaItem().name == e->VexaName) {
            item->OnRedeem();
            return;
        }
    }
}

}  // namespace Game
