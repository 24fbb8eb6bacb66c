#include "cashout/vexa/VexaManager.h"

#include <set>
#include <stdexcept>
#include <string>

#include "cashout/collect/UIVexaCollectAM.h"
#include "cashout/collect/UIVexaCollectPP.h"
#include "framework/audio/IAudio.h"
#include "framework/data/IExtraData.h"
#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "game/config/IConfig.h"
#include "game/consts/GameConst.h"
#include "game/consts/VexaHelper.h"
#include "game/data/CurrencyType.h"
#include "game/data/TbRedPoint.h"
#include "game/data/TimeGiftEntity.h"
#include "game/event/EventRedeemAdNumberRefresh.h"
#include "game/event/EventTipMessage.h"
#include "game/interfaces/BoundTypes.h"
#include "game/event/EPaypalTutorial.h"
#include "game/interfaces/IRedPoint.h"
#include "game/interfaces/ITask.h"
#include "game/ui/UITypes.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/rx/AppEvents.h"
#include "platform/rx/Interval.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"
#include "services/fx/FXOpen.h"
#include "services/fx/FXPanel.h"
#include "services/fx/IFX.h"

namespace Game {

using Norvik::Extra::Utils::ExtraTime;

VexaManager::VexaManager() = default;

VexaManager::~VexaManager() {
    *_alive = false;
    Dispose();
}

void VexaManager::Inject(App::Container& services) {
    _services = &services;
    _ui = services.Resolve<Norvik::Extra::UI::IUI>();
    _audio = services.Resolve<Norvik::Extra::Audio::IAudio>();
    _extraData = services.Resolve<Norvik::Extra::Data::IExtraData>();
    _entity = services.Resolve<Norvik::Extra::Persist::IEntity>();
    _event = services.Resolve<Norvik::Extra::Event::IEvent>();
    _fx = services.Resolve<Norvik::SDK::FX::IFX>();
    _ad = services.Resolve<Norvik::SDK::AD::IAD>();
    _config = services.Resolve<IConfig>();
    _redPoint = services.Resolve<IRedPoint>();
    _task = services.Resolve<ITask>();
}

void VexaManager::Awake() {
    _subscriptions.push_back(Rx::AppEvents::OnFocus([this](bool focused) { OnFocus(focused); }));
    _subscriptions.push_back(Rx::AppEvents::OnPause([this](bool paused) {
        if (paused) {
            StoreOffline();
        }
    }));
    _subscriptions.push_back(Rx::AppEvents::OnQuit([this] { StoreOffline(); }));
    _subscriptions.push_back(Rx::Interval(1000, [this](int64_t) { OnIntervalUpdate(); }));
    if (_event) {
        _event->Register<Norvik::SDK::FX::FXPanel>(this, &VexaManager::OnFXPanel);
        _event->Register<Norvik::SDK::FX::FXOpen>(this, &VexaManager::OnFXOpen);
        _event->Register<Norvik::SDK::AD::ADEvent>(this, &VexaManager::OnADEvent);
    }
}

Async::Task<> VexaManager::OpenScreen(std::shared_ptr<Norvik::Extra::UI::IUI> ui, std::string name,
                                      std::vector<std::any> args) {
    co_await ui->OpenUIAsync(name, CreateScreen(name), args);
}

Async::Task<> VexaManager::Start() {
    if (!_ui || !_audio || !_entity || !_config || _config->Global() == nullptr) {
        throw std::runtime_error("VexaManager: services were not injected or the tables are not loaded");
    }
    if (_ad) {
        _ad->HideBannerAD();
    }
    _tests.clear();
    if (_services != nullptr) {
        for (const BoundTypes::Entry& bound : BoundTypes::List()) {
            if (bound.resolveTest) {
                if (std::shared_ptr<ITest> test = bound.resolveTest(*_services)) {
                    _tests.push_back(std::move(test));
                }
            }
        }
    }
    // A trophy cycle left with all its free collections starts over.
    std::shared_ptr<VexaGamingEntity> gaming = _entity->Get<VexaGamingEntity>();
    std::shared_ptr<TimeGiftEntity> timeGift = _entity->Get<TimeGiftEntity>();
    if (timeGift->TrophyPPClickCount >= GameConst::GIFT_FREE_CLICK_COUNT) {
        timeGift->FlushTrophy();
    }
    CheckPassOneDay();
    _vexaGamingEntity = gaming;
    if (_vexaGamingEntity->LastFragTime < ExtraTime::ToZeroStamp(ExtraTime::GetLocalTimeStamp(), 0, true)) {
        _vexaGamingEntity->ClearFragADCount();
    }
    // The host raises no focus gain at boot (and an engine's first one comes before this subscribes), so
    // the first pause must find the store armed.
    saveOffline = true;
    _audio->SetLoadBasePath(AudioBasePath);
    co_await OpenScreen(_ui, OverlayScreen, {});
    if (_config->Global()->TestMode()) {
        co_await OpenScreen(_ui, TestScreen, {});
    }
}

void VexaManager::Dispose() {
    _subscriptions.clear();
    if (_event) {
        _event->Remove<Norvik::SDK::FX::FXPanel>(this, &VexaManager::OnFXPanel);
        _event->Remove<Norvik::SDK::FX::FXOpen>(this, &VexaManager::OnFXOpen);
        _event->Remove<Norvik::SDK::AD::ADEvent>(this, &VexaManager::OnADEvent);
    }
}

bool VexaManager::CheckPassOneDay() {
    if (!_entity) {
        return false;
    }
    _dailyEntity = _entity->Get<DailyEntity>();
    const int64_t now = ExtraTime::GetUTCTimeStamp();
    if (!ExtraTime::IsSynced() || _dailyEntity->OfflineTimeStamp >= ExtraTime::ToZeroStamp(now, 0, true)) {
        return false;
    }
    // The stamp is the day marker: storing it now passes this day once, however many focus gains come
    // before the next pause.
    _dailyEntity->OfflineTimeStamp = now;
    _dailyEntity->PassOneDay();
    _activeDuration = 0;
    return true;
}

void VexaManager::OnFocus(bool focused) {
    if (focused) {
        CheckPassOneDay();
        saveOffline = true;
    }
}

void VexaManager::StoreOffline() {
    // Without a synced clock the stamp would be wrong; the counted seconds wait for the next store.
    if (!saveOffline || !_dailyEntity || !ExtraTime::IsSynced()) {
        return;
    }
    saveOffline = false;
    const int64_t now = ExtraTime::GetUTCTimeStamp();
    Core::Log::Info("offline time stamp : " + std::to_string(now));
    _dailyEntity->SetOfflineTimeStamp(now);
    _dailyEntity->AddTodayOnlineSec(static_cast<float>(_activeDuration));
    _activeDuration = 0;
}

void VexaManager::OnIntervalUpdate() {
    if (!_dailyEntity) {
        return;
    }
    _activeDuration += 1;
    const std::vector<int32_t>& steps = GameConst::OnlineDuration;
    const int32_t k = _dailyEntity->TodayGainOnlineTimes;
    if (k >= 0 && static_cast<size_t>(k) < steps.size() && _dailyEntity->OnlineCanGainTimes <= 0 &&
        _dailyEntity->TodayOnlineSec + _activeDuration > steps[static_cast<size_t>(k)]) {
        _dailyEntity->AddOnlineCanGainTimes();
    }
    const cfg::Game::TbRedPoint* table = _redPoint ? _redPoint->RedPointTable() : nullptr;
    if (table != nullptr && _dailyEntity->OnlineCanGainTimes != _preGainTimes) {
        _preGainTimes = _dailyEntity->OnlineCanGainTimes;
        _redPoint->SetRedPointNum(table->Daily(), _preGainTimes);
    }
}

int64_t VexaManager::OnlineTotalDuration() const {
    return (_dailyEntity ? _dailyEntity->TodayOnlineSec : 0) + _activeDuration;
}

void VexaManager::ClearOnlineDuration() {
    if (_dailyEntity) {
        _dailyEntity->ClearOnlineSec();
    }
    _activeDuration = 0;
}

void VexaManager::OnFXPanel(const std::any& payload) {
    const auto* panel = std::any_cast<Norvik::SDK::FX::FXPanel>(&payload);
    if (panel == nullptr || !_ui) {
        return;
    }
    const std::string& currency = panel->Data().FXResult().currency;
    bool* opening = currency == GameConst::CURRENCY_PP   ? &_openingPP
                    : currency == GameConst::CURRENCY_AM ? &_openingAM
                                                         : nullptr;
    const std::string screen = currency == GameConst::CURRENCY_PP ? "UIVexaCollectPP" : "UIVexaCollectAM";
    if (opening == nullptr || *opening || _ui->IsExistUI(screen, false)) {
        // Dropped: the pop stays pending in the cash service.
        return;
    }
    const bool forWait = _uts && !_uts->IsCompleted() && _eventName && *_eventName == panel->Data().Name();
    if (forWait) {
        _panelForWait = true;
    }
    *opening = true;
    _tasks.Start(OpenCollect(currency, {*panel}, forWait));
}

Async::Task<> VexaManager::OpenCollect(std::string currency, std::vector<std::any> args, bool forWait) {
    std::shared_ptr<bool> alive = _alive;
    bool opened = false;
    try {
        if (currency == GameConst::CURRENCY_PP) {
            co_await _ui->OpenUIAsync<UIVexaCollectPP>(args);
        } else {
            co_await _ui->OpenUIAsync<UIVexaCollectAM>(args);
        }
        opened = true;
    } catch (const std::exception& e) {
        Core::Log::Error(std::string("VexaManager: the collect panel did not open: ") + e.what());
    }
    if (!*alive) {
        co_return;
    }
    (currency == GameConst::CURRENCY_PP ? _openingPP : _openingAM) = false;
    if (!opened && forWait) {
        FailWait();
    }
}

void VexaManager::OnFXOpen(const std::any& payload) {
    const auto* open = std::any_cast<Norvik::SDK::FX::FXOpen>(&payload);
    if (open == nullptr || !open->Open() || !ExtraTime::IsSynced() || !_entity || !_config ||
        _config->Global() == nullptr) {
        return;
    }
    _entity->Get<ShopEntity>()->TryPPWalletPreFinishTimeStamp(ExtraTime::GetUTCTimeStamp() +
                                                              _config->Global()->VexaPPWalletPreDur());
}

void VexaManager::OnADEvent(const std::any& payload) {
    const auto* ad = std::any_cast<Norvik::SDK::AD::ADEvent>(&payload);
    if (ad == nullptr || ad->Status() != Norvik::SDK::AD::ADStatus::GIVEN) {
        return;
    }
    if (_vexaGamingEntity) {
        _vexaGamingEntity->WatchAdCount += 1;
        _vexaGamingEntity->UpdateEntity();
    }
    if (_task) {
        _task->AddTask(cfg::Game::TaskType::AD, 1);
    }
    if (_fx && _fx->FxReady() && _entity) {
        std::shared_ptr<ShopEntity> shop = _entity->Get<ShopEntity>();
        UpdateRedeemData(GameConst::CURRENCY_PP, GameConst::GetShopPPMayShowItems(), *shop);
        UpdateRedeemData(GameConst::CURRENCY_AM, GameConst::GetShopAMMayShowItems(), *shop);
        shop->UpdateEntity();
    }
}

void VexaManager::UpdateRedeemData(const std::string& currency, const std::vector<VexaNS::VexaItem>& items,
                                   ShopEntity& shop) {
    const cfg::Game::TbGlobalConfig* global = _config ? _config->Global() : nullptr;
    if (global == nullptr) {
        return;
    }
    // The shop list may name an item twice (the game's own task rewards, listed by the server too): one
    // ad advances each order one step.
    std::set<std::string> advanced;
    for (const VexaNS::VexaItem& item : items) {
        std::shared_ptr<RedeemData> order = shop.GetRedeem(currency, item.name);
        if (!order || order->ExchangeTicksDisapper > 0 || !advanced.insert(item.name).second) {
            continue;
        }
        const int64_t now = ExtraTime::GetUTCTimeStamp();
        if (order->ExchangeTicksActiveOrder <= 0) {
            if (order->ExchangeTicksCondi <= 0) {
                continue;
            }
            order->AdNumber_Condi += 1;
            if (order->AdNumber_Condi >= VexaHelper::GetConditionNumber(item, GameConst::Condi_Ad, 0)) {
                order->ExchangeTicksActiveOrder = now + global->RedeemActiveOrderDuration();
            }
        } else {
            order->AdNumberFastter += 1;
            if (order->AdNumberFastter >= global->RedeemFasterAdNumber()) {
                order->ExchangeTicksDisapper = now + global->RedeemDisappearDuration();
                if (_event) {
                    _event->CallNamed(Events::EventTipMessage::EventName, App::kDefaultGroup,
                                      Events::EventTipMessage(OrderFinishedTip));
                }
            }
        }
        if (_event) {
            _event->CallNamed(Events::EventRedeemAdNumberRefresh::EventName, App::kDefaultGroup,
                              Events::EventRedeemAdNumberRefresh{});
        }
    }
}

void VexaManager::SetFxResult(const std::string& eventName, FXResult result) {
    if (_uts && _eventName && *_eventName == eventName) {
        _uts->TrySetResult(result);
    }
}

void VexaManager::FailWait() {
    if (_uts) {
        _uts->TrySetResult(FXResult::Fail);
    }
}

Async::Task<> VexaManager::SendEventSync(std::string currency, std::string eventName) {
    Core::Log::Info("send currency : " + currency + ", eventName : " + eventName);
    auto wait = std::make_shared<Async::CompletionSource<FXResult>>();
    _uts = wait;
    _eventName = eventName;
    _panelForWait = false;
    if (_fx) {
        _fx->SendEvent(currency, eventName);
    }
    // No panel will report for this event: nothing waits for it.
    if (!_panelForWait) {
        wait->TrySetResult(FXResult::Fail);
    }
    (void)co_await wait->GetTask();
}

Async::Task<> VexaManager::SendFreePP(VexaManager* self, std::shared_ptr<bool> alive) {
    co_await self->SendEventSync(GameConst::CURRENCY_PP, GameConst::FreePP);
    if (*alive && self->_event) {
        self->_event->Call<EPaypalTutorial>(std::any(EPaypalTutorial{}));
    }
}

void VexaManager::DoSendFreePP() {
    _tasks.Start(SendFreePP(this, _alive));
}

const cfg::Game::RedeemGiftConfig* VexaManager::AddScatterFrag(int num) {
    if (!_config || _config->Tables() == nullptr) {
        return nullptr;
    }
    const auto& rows = _config->Tables()->TbRedeemGift().DataList();
    if (rows.empty()) {
        return nullptr;
    }
    const auto& row =
        rows[static_cast<size_t>(Core::Randoms::Rules().Range(0, static_cast<int>(rows.size())))];
    if (_fx) {
        _fx->LocalAddCash(cfg::Game::ToString(row.Currency()), static_cast<float>(num), true);
    }
    return &row;
}

void VexaManager::NextDay() {
    ExtraTime::NextDay();
    if (_vexaGamingEntity) {
        _vexaGamingEntity->ClearFragADCount();
    }
    for (const auto& test : _tests) {
        test->NextDay();
    }
}

}  // namespace Game
