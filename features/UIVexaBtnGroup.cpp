#include "features/UIVexaBtnGroup.h"

#include "features/flygift/FlyGiftComp.h"
#include "game/ui/widget/GuideMask.h"

#include <algorithm>
#include <utility>

#include "framework/behaviour/CComponent.h"
#include "framework/behaviour/CComponentExtend.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/util/GameEx.h"
#include "game/config/IConfig.h"
#include "game/consts/GameConst.h"
#include "game/data/ShopEntity.h"
#include "game/event/ECoins.h"
#include "game/event/EPaypalTutorial.h"
#include "game/event/EventRedeemOneItem.h"
#include "game/event/EventTipMessage.h"
#include "game/interfaces/IRewardAnim.h"
#include "game/interfaces/IStage.h"
#include "game/interfaces/ITask.h"
#include "game/interfaces/ITouch.h"
#include "game/ui/UITypes.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/fx/FXMoney.h"
#include "services/fx/FXOpen.h"
#include "services/fx/IFX.h"
#include "services/vexa/VexaApi.h"

namespace Game {

using Norvik::Extra::Utils::ExtraTime;

namespace {

constexpr const char* kTopHud = "GameUI";

template <class T>
std::shared_ptr<T> Optional(App::Container& services) {
    return services.Has<T>() ? services.Resolve<T>() : nullptr;
}

}  // namespace

void UIVexaBtnGroup::BindFields(Casual::FieldBinder& b) {
    CBehaviour::BindFields(b);
    b.Field("BtnAM", BtnAM);
    b.Field("BtnPP", BtnPP);
    b.Field("_guideMask", _guideMask, Casual::FieldAccess::Protected);
    b.Field("_guideTarget", _guideTarget, Casual::FieldAccess::Protected);
    b.Field("_flyGift", _flyGift, Casual::FieldAccess::Protected);
}

void UIVexaBtnGroup::Inject(App::Container& services) {
    CBehaviour::Inject(services);
    _services = &services;
    _fx = Optional<Norvik::SDK::FX::IFX>(services);
    _event = Optional<Norvik::Extra::Event::IEvent>(services);
    _ui = Optional<Norvik::Extra::UI::IUI>(services);
    _entity = Optional<Norvik::Extra::Persist::IEntity>(services);
    _config = Optional<IConfig>(services);
    _rewardAnim = Optional<IRewardAnim>(services);
    _task = Optional<ITask>(services);
}

void UIVexaBtnGroup::DoAwake() {
    _FlyGiftComp = AttachFlyGift(_flyGift);
    if (BtnPP != nullptr) {
        BtnPP->AddListener([this] { Tasks().Start(OnPPClick()); });
    }
    if (BtnAM != nullptr) {
        BtnAM->AddListener([this] { Tasks().Start(OnAMClick()); });
    }
    if (_event) {
        _redeemItem = _event->Register<Events::EventRedeemOneItem>(
            [this](const std::any& payload) { OnRedeemItemHandler(payload); });
    }
}

void UIVexaBtnGroup::OnEnable() {
    if (_event && _subscriptions.empty()) {
        using Handler = void (UIVexaBtnGroup::*)(const std::any&);
        const std::pair<std::string, Handler> handlers[] = {
            {Norvik::Extra::Event::EventNameOf<Norvik::SDK::FX::FXOpen>(), &UIVexaBtnGroup::OnFxOpenHandler},
            {Norvik::Extra::Event::EventNameOf<Norvik::SDK::FX::FXMoney>(), &UIVexaBtnGroup::OnFxMoneyHandler},
            {Norvik::Extra::Event::EventNameOf<EPaypalTutorial>(), &UIVexaBtnGroup::OnPaypalTutorialHandler},
            // With the others, so fragment flights come back after the HUD was hidden and shown again.
            {Norvik::Extra::Event::EventNameOf<Events::ECoins>(), &UIVexaBtnGroup::OnCoinsHandler},
        };
        for (const auto& [name, handler] : handlers) {
            _subscriptions.push_back(_event->RegisterNamed(
                name, std::string(App::kDefaultGroup),
                [this, handler](const std::any& payload) { (this->*handler)(payload); }));
        }
    }
    _shopEntity = _entity ? _entity->Get<ShopEntity>() : nullptr;
}

void UIVexaBtnGroup::OnDisable() {
    _subscriptions.clear();
}

void UIVexaBtnGroup::DoStart() {
    ShowPPButtons();
    ShowCurrencies();
    StartFlyGift();
    if (_guideMask != nullptr) {
        _guideMask->Init();
    }
}

void UIVexaBtnGroup::DoDestroy() {
    _subscriptions.clear();
    _redeemItem.Reset();
    // A bar that goes while its tutorial is up must not leave the board held.
    if (_locked) {
        HideGuide();
    }
}

bool UIVexaBtnGroup::GuideShown() const {
    return _guideMask != nullptr && _guideMask->gameObject().activeSelf();
}

void UIVexaBtnGroup::OnFxOpenHandler(const std::any& payload) {
    const auto* open = std::any_cast<Norvik::SDK::FX::FXOpen>(&payload);
    if (open == nullptr || !open->Open()) {
        return;
    }
    StartFlyGift();
    ShowPPButtons();
    ShowCurrencies();
}

void UIVexaBtnGroup::StartFlyGift() {
    if (_fx && _fx->FxReady() && _FlyGiftComp != nullptr) {
        _FlyGiftComp->FlyGiftStart();
    }
}

bool UIVexaBtnGroup::TopIsHud() const {
    if (!_rewardAnim) {
        return false;
    }
    const std::optional<std::string> top = _rewardAnim->GetTopUI();
    return !top || top->empty() || *top == kTopHud;
}

void UIVexaBtnGroup::FlyCoins(XLabel* button, Effect::AnimType type) {
    ::UI::Image* icon = button != nullptr ? button->Icon() : nullptr;
    if (icon == nullptr) {
        return;
    }
    Scene::GameObject& target = icon->gameObject();
    Tasks().Start(_rewardAnim->PlayCoinAnim({0, 0, 0}, target.transform().position(), type, &target));
}

void UIVexaBtnGroup::OnFxMoneyHandler(const std::any& payload) {
    const auto* money = std::any_cast<Norvik::SDK::FX::FXMoney>(&payload);
    if (money == nullptr) {
        return;
    }
    if (money->Money() > 0 && TopIsHud()) {
        if (money->Currency() == GameConst::CURRENCY_PP) {
            FlyCoins(BtnPP, Effect::AnimType::PP);
        } else if (money->Currency() == GameConst::CURRENCY_AM) {
            FlyCoins(BtnAM, Effect::AnimType::AM);
        }
    }
    ShowCurrencies();
}

void UIVexaBtnGroup::OnCoinsHandler(const std::any& payload) {
    const auto* coins = std::any_cast<Events::ECoins>(&payload);
    if (coins == nullptr || !coins->ShowFragAnim || !coins->UseTarget || !_rewardAnim) {
        return;
    }
    Tasks().Start(
        _rewardAnim->PlayCoinAnim({0, 0, 0}, coins->TargetPos, Effect::AnimType::FRAG, coins->TargetObj, false));
}

void UIVexaBtnGroup::OnRedeemItemHandler(const std::any& payload) {
    const auto* item = std::any_cast<Events::EventRedeemOneItem>(&payload);
    if (item == nullptr) {
        return;
    }
    // "AllAmount" stands under both currencies, so it closes the task screen twice.
    for (const auto& [currency, names] : GameConst::CustomVexaItemNames) {
        if (std::find(names.begin(), names.end(), item->VexaName) == names.end()) {
            continue;
        }
        if ((item->VexaName == "VexaItemNameTaskReward1" || item->VexaName == "VexaItemNameTaskReward2") &&
            _task) {
            _task->RedeemSuccess();
        }
        if (_ui) {
            _ui->CloseUI("UINoviceTask", {});
        }
    }
}

void UIVexaBtnGroup::OnPaypalTutorialHandler(const std::any& payload) {
    if (std::any_cast<EPaypalTutorial>(&payload) == nullptr || !_shopEntity || _shopEntity->PaypalShopTutorial) {
        return;
    }
    ShowGuide();
}

void UIVexaBtnGroup::ShowPPButtons() {
    const bool ready = _fx && _fx->FxReady();
    for (XLabel* label : {BtnAM, BtnPP}) {
        if (label != nullptr) {
            label->Active(ready);
        }
    }
}

void UIVexaBtnGroup::ShowCurrencies() {
    if (!_fx) {
        return;
    }
    const std::pair<XLabel*, const char*> labels[] = {{BtnAM, GameConst::CURRENCY_AM},
                                                      {BtnPP, GameConst::CURRENCY_PP}};
    for (const auto& [label, currency] : labels) {
        if (label != nullptr && label->Title() != nullptr) {
            label->Title()->SetText(GameEx::FormatCash(_fx->GetCurrentCash(currency), true, "$"));
        }
    }
}

void UIVexaBtnGroup::ShowGuide() {
    auto* target = _guideTarget != nullptr ? dynamic_cast<Scene::RectTransform*>(&_guideTarget->transform()) : nullptr;
    if (_guideMask == nullptr || target == nullptr) {
        Core::Log::Error("UIVexaBtnGroup: no guide mask or target; the PayPal tutorial is skipped");
        return;
    }
    auto stage = _services != nullptr ? Optional<Stage::IStage>(*_services) : nullptr;
    if (stage) {
        stage->Lock(Controller::LockReason::Tutorial);
        _locked = true;
    }
    _guideMask->Play(*target, GuideMessage, {0.55f, 2}, {1, 0.85f}, {0, 0});
    _shopEntity->SetPaypalShopTutorial();
}

void UIVexaBtnGroup::HideGuide() {
    // Only the tutorial's own hold: a move or a screen may hold the board too.
    if (_locked) {
        _locked = false;
        if (_services != nullptr && _services->Has<Stage::IStage>()) {
            _services->Resolve<Stage::IStage>()->Unlock(Controller::LockReason::Tutorial);
        }
    }
    if (_guideMask != nullptr) {
        _guideMask->Close();
    }
}

bool UIVexaBtnGroup::TipUnsynced() {
    if (ExtraTime::IsSynced()) {
        return false;
    }
    if (_event) {
        _event->CallNamed(Events::EventTipMessage::EventName, App::kDefaultGroup,
                          Events::EventTipMessage::NetworkError());
    }
    return true;
}

Async::Task<> UIVexaBtnGroup::Open(std::string name, Norvik::Extra::UI::Args args) {
    if (!_ui) {
        co_return;
    }
    co_await _ui->OpenUIAsync(name, CreateScreen(name), args);
}

Async::Task<> UIVexaBtnGroup::OpenShop(std::string name, std::string currency) {
    // Built outside the await: g++ 12 cannot hold a braced list across a suspension.
    Norvik::Extra::UI::Args args;
    args.emplace_back(std::move(currency));
    co_await Open(std::move(name), std::move(args));
}

Async::Task<> UIVexaBtnGroup::OpenAfterWallet(int64_t finish, bool cashoutUsed, std::string currency) {
    const std::string tag = currency == GameConst::CURRENCY_PP ? "PP" : "AM";
    if (ExtraTime::GetUTCTimeStamp() <= finish) {
        co_await Open("UIVexa" + tag + "WalletPre");
    } else if (!cashoutUsed) {
        co_await Open("UIVexa" + tag + "Cashout");
    } else {
        co_await OpenShop("UIVexaShop" + tag, std::move(currency));
    }
}

Async::Task<> UIVexaBtnGroup::OnPPClick() {
    HideGuide();
    if (TipUnsynced() || !_shopEntity) {
        co_return;
    }
    const std::optional<VexaNS::VexaItem> first = VexaNS::VexaApi::GetVexaItemByIndex(GameConst::CURRENCY_PP, 0);
    if (!first) {
        co_return;
    }
    if (VexaNS::VexaApi::GetCash(GameConst::CURRENCY_PP) >= first->value) {
        co_await OpenShop("UIVexaShopPP", GameConst::CURRENCY_PP);
        co_return;
    }
    if (_shopEntity->PPWalletPreFinishTimeStamp == 0) {
        const int64_t duration = _config && _config->Global() ? _config->Global()->VexaPPWalletPreDur() : 0;
        _shopEntity->TryPPWalletPreFinishTimeStamp(ExtraTime::GetUTCTimeStamp() + duration);
        co_await Open("UIVexaPPWalletPre");
        co_return;
    }
    co_await OpenAfterWallet(_shopEntity->PPWalletPreFinishTimeStamp, _shopEntity->IsUsedCashoutAllPP,
                             GameConst::CURRENCY_PP);
}

Async::Task<> UIVexaBtnGroup::OnAMClick() {
    if (TipUnsynced() || !_shopEntity) {
        co_return;
    }
    if (_shopEntity->AMWalletPreFinishTimeStamp == 0) {
        const int64_t duration = _config && _config->Global() ? _config->Global()->VexaAMWalletPreDur() : 0;
        _shopEntity->TryAMWalletPreFinishTimeStamp(ExtraTime::GetUTCTimeStamp() + duration);
    }
    co_await OpenAfterWallet(_shopEntity->AMWalletPreFinishTimeStamp, _shopEntity->IsUsedCashOutAllAM,
                             GameConst::CURRENCY_AM);
}

void AttachVexaBtnGroup(Scene::GameObject* object) {
    auto* host = object != nullptr ? object->GetComponent<Casual::CComponent>() : nullptr;
    if (host == nullptr) {
        Core::Log::Error("UIVexaBtnGroup: the HUD's bar object has no CComponent host");
        return;
    }
    Casual::CComponentExtend::AddBehaviour(host, Casual::CBehaviour::Create<UIVexaBtnGroup>(), true);
}

}  // namespace Game
