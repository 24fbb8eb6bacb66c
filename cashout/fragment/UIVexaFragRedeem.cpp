/*
 * Builds one row per built-in prize from a template and keeps the shown fragment count in step
 * with the spin record. A row's click comes back through a callback with the row itself, whose
 * prize is then checked against the count and passed on to the e-mail screen. The count is not
 * changed here: the e-mail screen spends it and sends a money event, which leads back to
 * ShowFragCount.
 */
#include "cashout/fragment/UIVexaFragRedeem.h"

#include "cashout/fragment/ItemFragRedeem.h"
#include "cashout/fragment/UIVexaAccountFrag.h"
#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/ui/IUI.h"
#include "framework/util/SceneObject_Ex.h"
#include "framework/widget/XLabel.h"
#include "game/data/SpinEntity.h"
#include "game/event/EventTipMessage.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "services/fx/FXMoney.h"

namespace Game {

// The values are description, icon child name and price, in that order; "0" and "1" are names
// looked up under m_IconRes, not indexes.
UIVexaFragRedeem::UIVexaFragRedeem() : _redeemInfos{{"Iphone", "0", 1}, {"Mac", "1", 1}} {}

void UIVexaFragRedeem::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_BtnClose", m_BtnClose);
    b.Field("m_Items", m_Items);
    b.Field("m_LabelFrag", m_LabelFrag);
    b.Field("m_IconRes", m_IconRes);
    b.Field("m_ItemFragRedeem", m_ItemFragRedeem);
}

void UIVexaFragRedeem::Inject(App::Container& services) {
    _ui = services.TryResolve<Norvik::Extra::UI::IUI>();
    _entity = services.TryResolve<Norvik::Extra::Persist::IEntity>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
}

void UIVexaFragRedeem::DoAwake() {
    if (_event) {
        // The callback holds this, so the subscription is kept in _fxMoney and dropped in
        // DoDestroy; otherwise an event could reach a destroyed screen.
        _fxMoney = _event->RegisterNamed(Norvik::SDK::FX::FXMoney::EventName, std::string(App::kDefaultGroup),
                                         [this](const std::any& p) { OnFxMoney(p); });
    }
    if (m_BtnClose != nullptr) {
        m_BtnClose->OnClick().AddListener([this] { Close(); });
    }
    if (_entity) {
        _spinEntity = _entity->Get<SpinEntity>();
    }
}

void UIVexaFragRedeem::DoStart() {
    ShowFragCount();
    if (m_Items == nullptr || m_ItemFragRedeem == nullptr) {
        Core::Log::Error(UIName() + ": no entry list or entry template");
        return;
    }
    const int count = static_cast<int>(_redeemInfos.size());
    SceneObject_Ex::MakeItems(*m_Items, *m_ItemFragRedeem, count);
    // The childCount bound keeps GetChild in range should the list hold fewer children than there
    // are prizes.
    for (int i = 0; i < count && i < m_Items->childCount(); ++i) {
        auto* item = m_Items->GetChild(i)->gameObject().GetComponent<ItemFragRedeem>();
        if (item == nullptr) {
            Core::Log::Error(UIName() + ": the entry template has no ItemFragRedeem");
            return;
        }
        const FragRedeemInfo& info = _redeemInfos[static_cast<size_t>(i)];
        std::shared_ptr<const Scene::Sprite> icon;
        // A missing holder, child or image only leaves the icon null; the row still gets its texts
        // and its action.
        if (Scene::Transform* holder = m_IconRes != nullptr ? m_IconRes->FindChildByName(info.IconName) : nullptr) {
            if (auto* image = holder->gameObject().GetComponent<::UI::Image>()) {
                icon = image->sprite();
            }
        }
        item->SetData(info, icon, [this](ItemFragRedeem& entry) { OnItemClick(entry); });
        _items.push_back(item);
    }
}

void UIVexaFragRedeem::DoDestroy() { _fxMoney.Reset(); }

void UIVexaFragRedeem::ShowFragCount() {
    if (_spinEntity && m_LabelFrag != nullptr && m_LabelFrag->Title() != nullptr) {
        m_LabelFrag->Title()->SetText(std::to_string(_spinEntity->RealFragCount));
    }
}

void UIVexaFragRedeem::OnItemClick(ItemFragRedeem& item) {
    if (!_spinEntity) {
        return;
    }
    // An exact match is enough: with a price of 1, a count of 1 opens the e-mail screen and a
    // count of 0 gives the tip.
    if (_spinEntity->RealFragCount < item.RedeemInfo().Price) {
        if (_event) {
            _event->Call<Events::EventTipMessage>(Events::EventTipMessage::NoEnoughFrag());
        }
        return;
    }
    Core::Log::Info("frag redeem:" + item.Dec());
    if (_ui) {
        _ui->OpenUI<UIVexaAccountFrag>(Norvik::Extra::UI::Args{item.RedeemInfo()});
    }
}

void UIVexaFragRedeem::OnFxMoney(const std::any& payload) {
    if (std::any_cast<Norvik::SDK::FX::FXMoney>(&payload) != nullptr) {
        // The event's amount and currency are ignored. The label is set from the record, so
        // repeated events cannot make it drift.
        ShowFragCount();
    }
}

}  // namespace Game
