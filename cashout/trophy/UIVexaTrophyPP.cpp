#include "cashout/trophy/UIVexaTrophyPP.h"

#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/util/SceneObject_Ex.h"
#include "game/consts/GameConst.h"
#include "game/data/TimeGiftEntity.h"
#include "platform/app/Container.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"
#include "services/fx/IFX.h"

namespace Game {

std::string UIVexaTrophyPP::SlotEvent(int index) { return Core::Format("GiftPP{0}", index + 1); }

void UIVexaTrophyPP::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_BtnClose", m_BtnClose);
    b.Field("m_BtnClose2", m_BtnClose2);
    b.Field("m_GiftScrollView", m_GiftScrollView);
    b.Field("m_ItemPPReward", m_ItemPPReward);
}

void UIVexaTrophyPP::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _ad = services.TryResolve<Norvik::SDK::AD::IAD>();
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _entity = services.TryResolve<Norvik::Extra::Persist::IEntity>();
}

void UIVexaTrophyPP::DoAwake() {
    for (XScaleButton* close : {m_BtnClose, m_BtnClose2}) {
        if (close != nullptr) {
            close->OnClick().AddListener([this] { OnCloseClick(); });
        }
    }
    if (_event) {
        _adEvent = _event->Register<Norvik::SDK::AD::ADEvent>([this](const std::any& p) { OnADEvent(p); });
    }
}

void UIVexaTrophyPP::DoStart() {
    _timeGift = _entity ? _entity->Get<TimeGiftEntity>() : nullptr;
    Scene::RectTransform* content = m_GiftScrollView != nullptr ? m_GiftScrollView->content() : nullptr;
    if (_timeGift == nullptr || content == nullptr || m_ItemPPReward == nullptr) {
        Core::Log::Error("UIVexaTrophyPP: no time-gift record, gift list or slot template");
        return;
    }
    SceneObject_Ex::MakeItems(*content, *m_ItemPPReward, SlotCount);
    for (int i = 0; i < SlotCount && i < content->childCount(); ++i) {
        auto* row = content->GetChild(i)->gameObject().GetComponent<ItemPPReward>();
        if (row == nullptr) {
            Core::Log::Error("UIVexaTrophyPP: the slot template has no ItemPPReward");
            return;
        }
        _rows.push_back(row);
        row->Init(i, SlotEvent(i), [this](int index) { OnGiftClick(index); });
        ShowSlot(i);
    }
}

void UIVexaTrophyPP::DoDestroy() {
    _adEvent.Reset();
    for (XScaleButton* close : {m_BtnClose, m_BtnClose2}) {
        if (close != nullptr) {
            close->OnClick().RemoveAllListeners();
        }
    }
}

void UIVexaTrophyPP::ShowSlot(int index) {
    if (index < 0 || index >= static_cast<int>(_rows.size())) {
        return;
    }
    std::string gained;
    const bool collected = _timeGift != nullptr && _timeGift->TryGetGainPP(index, gained);
    // Without a decision (the redeem SDK closed, no pop for the gift) no amount is known; the slot stays
    // clickable and a click asks for a fresh decision.
    std::optional<Norvik::SDK::FX::FXData> data =
        _fx ? _fx->GetFXData(GameConst::CURRENCY_PP, SlotEvent(index)) : std::nullopt;
    _rows[static_cast<size_t>(index)]->ShowInfo(data ? _fx->CentToString(data->FXResult().value) : std::string(),
                                                collected);
}

void UIVexaTrophyPP::Refresh() {
    for (int i = 0; i < static_cast<int>(_rows.size()); ++i) {
        ShowSlot(i);
    }
}

void UIVexaTrophyPP::OnGiftClick(int index) {
    if (_timeGift == nullptr) {
        return;
    }
    _currentIndex = index;
    _currentEvent = SlotEvent(index);
    if (_timeGift->TrophyPPClickCount < GameConst::GIFT_FREE_CLICK_COUNT) {
        Collect();
        return;
    }
    if (_ad) {
        Tasks().Start(_ad->ShowRewardAd(_currentEvent, false));
    }
}

void UIVexaTrophyPP::OnADEvent(const std::any& payload) {
    const auto* ad = std::any_cast<Norvik::SDK::AD::ADEvent>(&payload);
    if (ad == nullptr || ad->Status() != Norvik::SDK::AD::ADStatus::GIVEN || _currentEvent.empty() ||
        ad->Data().PlaceId() != _currentEvent) {
        return;
    }
    Collect();
}

void UIVexaTrophyPP::Collect() {
    if (_timeGift == nullptr || _currentEvent.empty()) {
        return;
    }
    if (_fx) {
        _fx->SendEvent(GameConst::CURRENCY_PP, _currentEvent);
    }
    _timeGift->ModifyTrophyPPClickCount(1);
    _timeGift->GainPP(_currentIndex, _currentEvent);
    Refresh();
}

void UIVexaTrophyPP::OnCloseClick() {
    if (_timeGift != nullptr && _timeGift->TrophyPPClickCount >= GameConst::GIFT_FREE_CLICK_COUNT) {
        _timeGift->FlushTrophy();
    }
    Close();
}

void UIVexaTrophyPP::OnBtnAdGetCount() {
    if (_ad) {
        Tasks().Start(_ad->ShowRewardAd("UIVexaTrophyPP", false));
    }
}

}  // namespace Game
