/*
 * Sells the shop's fixed offers for tickets held in the spin record. DoAwake collects the offer
 * rows from the layout, DoStart fetches the record and pairs offers, rows and icons by position,
 * and each row hands its clicks back to OnItemClick. A click pays the reward first, then takes the
 * price from the record, and last raises the money event and redraws the label. Closing sets a
 * flag that blocks further purchases while the panel slides out.
 */
#include "minigames/spin/UISpinTickRedeem.h"

#include <string>

#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/ui/IUI.h"
#include "framework/widget/PanelMoveComp.h"
#include "framework/widget/XLabel.h"
#include "game/consts/GameConst.h"
#include "game/event/ECoins.h"
#include "game/event/EventTipMessage.h"
#include "game/interfaces/IVexa.h"
#include "minigames/spin/ItemSpinRedeem.h"
#include "minigames/spin/UISpinRedeemReward.h"
#include "platform/app/Container.h"
#include "platform/app/EventBus.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "services/fx/FXMoney.h"
#include "services/fx/IFX.h"

namespace Game {

// Position in this list ties an offer to its row under m_Items and its icon under m_IconRes, so
// reordering one means reordering all three. The reward type also picks the payment branch in
// OnItemClick; a new type needs a branch there, or the tickets are taken and nothing is paid.
UISpinTickRedeem::UISpinTickRedeem()
    : _rewardInfos{{500, GameConst::CURRENCY_PP, 10000, "$10000 PP"},
                   {800, GameConst::CURRENCY_PP, 30000, "$30000 PP"},
                   {500, GameConst::CURRENCY_AM, 10000, "$10000 AM"},
                   {100, GameConst::CURRENCY_SPIN_FRAG, 1, "Lucky Rewards\n1 Puzzle"}} {}

void UISpinTickRedeem::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_BtnClose", m_BtnClose);
    b.Field("m_Items", m_Items);
    b.Field("m_LabelTick", m_LabelTick);
    b.Field("m_IconRes", m_IconRes);
}

void UISpinTickRedeem::Inject(App::Container& services) {
    _ui = services.TryResolve<Norvik::Extra::UI::IUI>();
    _entityStore = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _game = services.TryResolve<IVexa>();
}

void UISpinTickRedeem::DoAwake() {
    if (gameObject() != nullptr) {
        _panelMove = gameObject()->GetComponent<PanelMoveComp>();
    }
    if (m_BtnClose != nullptr) {
        m_BtnClose->onClick().AddListener([this] { OnBtnClose(); });
    }
    if (m_Items != nullptr) {
        for (int i = 0; i < m_Items->childCount(); ++i) {
            if (auto* item = m_Items->GetChild(i)->gameObject().GetComponent<ItemSpinRedeem>()) {
                _items.push_back(item);
            }
        }
    }
    // Only logged: DoStart stops at the shorter of the two lists.
    if (_items.size() != _rewardInfos.size()) {
        Core::Log::Error(UIName() + ": the template lacks offer rows");
    }
}

void UISpinTickRedeem::DoStart() {
    if (_entityStore) {
        _spinEntity = _entityStore->Get<SpinEntity>();
    }
    // ShowTicks reads the record without a null test, so an empty one stands in.
    if (!_spinEntity) {
        Core::Log::Error(UIName() + ": no record store, the spin record stays in memory");
        _spinEntity = std::make_shared<SpinEntity>();
    }
    for (size_t i = 0; i < _rewardInfos.size() && i < _items.size(); ++i) {
        const RewardInfo& offer = _rewardInfos[i];
        std::shared_ptr<const Scene::Sprite> icon;
        // An offer with no icon child is still set up, with a null sprite.
        if (m_IconRes != nullptr && static_cast<int>(i) < m_IconRes->childCount()) {
            if (auto* image = m_IconRes->GetChild(static_cast<int>(i))->gameObject().GetComponent<::UI::Image>()) {
                icon = image->sprite();
            }
        }
        _items[i]->SetData(offer.Title, offer.Price, offer.RewardType, offer.RewardAmount, icon,
                           [this](ItemSpinRedeem& item) { OnItemClick(item); });
    }
    ShowTicks();
}

void UISpinTickRedeem::ShowTicks() {
    if (m_LabelTick != nullptr && m_LabelTick->Title() != nullptr) {
        m_LabelTick->Title()->SetText(std::to_string(_spinEntity->SpinRewardTick));
    }
}

void UISpinTickRedeem::OnItemClick(ItemSpinRedeem& item) {
    if (!_spinEntity || _closing) {
        return;
    }
    // With 600 tickets the 800 offer stops here with a tip, while a 500 offer goes through and
    // leaves 100.
    if (_spinEntity->SpinRewardTick < item.Price()) {
        if (_event) {
            _event->Call<Events::EventTipMessage>(Events::EventTipMessage::NoEnoughTick());
        }
        return;
    }
    const std::string& type = item.RewardType();
    if (type == GameConst::CURRENCY_PP || type == GameConst::CURRENCY_AM) {
        if (_fx) {
            _fx->LocalAddCash(type, static_cast<float>(item.Reward()), true);
        }
    } else if (type == GameConst::CURRENCY_SPIN_FRAG) {
        AddScatter(1);
        if (_event) {
            _event->CallNamed(Norvik::SDK::FX::FXMoney::EventName, App::kDefaultGroup,
                              Norvik::SDK::FX::FXMoney(GameConst::CURRENCY_SPIN_FRAG,
                                                       static_cast<float>(item.Reward())));
            Events::ECoins coins;
            coins.ShowFragAnim = true;
            _event->Call<Events::ECoins>(coins);
        }
    }
    // The record changes before the event goes out, so a listener that rereads the ticket balance
    // gets the reduced number. The event carries the price as a negative amount.
    _spinEntity->AddSpinRewardTick(-item.Price());
    if (_event) {
        _event->CallNamed(Norvik::SDK::FX::FXMoney::EventName, App::kDefaultGroup,
                          Norvik::SDK::FX::FXMoney(GameConst::CURRENCY_SPIN_TICK,
                                                   -static_cast<float>(item.Price())));
    }
    ShowTicks();
}

void UISpinTickRedeem::AddScatter(int32_t count) {
    // The row is null without a game controller or when the call yields no prize; the reward
    // screen is opened all the same and gets the null.
    const cfg::Game::RedeemGiftConfig* row = _game ? _game->AddScatterFrag(count) : nullptr;
    if (_ui) {
        _ui->OpenUI<UISpinRedeemReward>(Norvik::Extra::UI::Args{row, count});
    }
}

void UISpinTickRedeem::OnBtnClose() {
    // A second press during the slide-out would otherwise start Hide again.
    if (_closing) {
        return;
    }
    _closing = true;
    Tasks().Start(Hide());
}

Async::Task<> UISpinTickRedeem::Hide() {
    // Without a PanelMoveComp there is nothing to wait for and the screen closes at once.
    if (_panelMove != nullptr) {
        co_await _panelMove->DoHide();
    }
    Close();
}

}  // namespace Game
