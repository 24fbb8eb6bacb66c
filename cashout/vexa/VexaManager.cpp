#include "cashout/vexa/VexaManager.h"

#include <stdexcept>

#include "cashout/collect/UIVexaCollectAM.h"
#include "cashout/collect/UIVexaCollectPP.h"
#include "framework/audio/IAudio.h"
#include "framework/persist/IEntity.h"
#include "framework/persist/Record.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "game/config/IConfig.h"
#include "game/consts/GameConst.h"
#include "game/data/CurrencyType.h"
#include "game/services/BoundTypes.h"
#include "game/services/EPaypalTutorial.h"
#include "game/services/IRedPoint.h"
#include "game/services/ITask.h"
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

VexaManager::VexaManager() = default;

VexaManager::~VexaManager() {
    *_alive = false;
    Dispose();
}

void VexaManager::Inject(App::Container& services) {
    _services = &services;
    _ui = services.Resolve<Norvik::Extra::UI::IUI>();
    _audio = services.Resolve<Norvik::Extra::Audio::IAudio>();
    _entity = services.Resolve<Norvik::Extra::Persist::IEntity>();
    _event = services.Resolve<Norvik::Extra::Event::IEvent>();
    _fx = services.Resolve<Norvik::SDK::FX::IFX>();
    _ad = services.Resolve<Norvik::SDK::AD::IAD>();
    _config = services.Resolve<IConfig>();
    _task = services.Resolve<ITask>();
    _redPoint = services.Resolve<IRedPoint>();
}

void VexaManager::Awake() {
    // The daily record's offline bookkeeping hangs on focus, pause and quit; the streams are held from
    // the wake-up so none is missed once that record is kept here.
    _subscriptions.push_back(Rx::AppEvents::OnFocus([this](bool focused) {
        if (focused) {
            CheckDayAndArm();
        }
    }));
    _subscriptions.push_back(Rx::AppEvents::OnPause([this](bool paused) {
        if (paused) {
            StoreOffline();
        }
    }));
    _subscriptions.push_back(Rx::AppEvents::OnQuit([this] { StoreOffline(); }));
    _subscriptions.push_back(Rx::Interval(1000, [this](int64_t) { OnIntervalUpdate(); }));
    if (_event) {
        using Norvik::Extra::Event::IEvent;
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
    _vexaGamingEntity = _entity->Get<VexaGamingEntity>();
    // Fragment ads count per local day.
    const int64_t today = Norvik::Extra::Utils::ExtraTime::ToZeroStamp(
        Norvik::Extra::Utils::ExtraTime::GetLocalTimeStamp(), 0, true);
    if (_vexaGamingEntity->LastFragTime < today) {
        _vexaGamingEntity->ClearFragADCount();
    }
    CheckDayAndArm();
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

void VexaManager::OnIntervalUpdate() {
    if (_armed) {
        _activeDuration += 1;
    }
}

void VexaManager::CheckDayAndArm() {
    if (!_entity) {
        return;
    }
    if (!_daily) {
        _daily = _entity->Get<VexaDailyEntity>();
    }
    using Norvik::Extra::Utils::ExtraTime;
    const int64_t today = ExtraTime::ToZeroStamp(ExtraTime::GetLocalTimeStamp(), 0, true);
    if (_daily->Day != today) {
        // The seconds of the running session belong to the new day.
        _daily->Day = today;
        _daily->OnlineTotalDuration = 0;
        _entity->Save(*_daily);
    }
    _armed = true;
}

void VexaManager::StoreOffline() {
    // Without a synced clock the offline time would be wrong; the session seconds wait for the next store.
    if (!_armed || !_daily || !_entity || !Norvik::Extra::Utils::ExtraTime::IsSynced()) {
        return;
    }
    _armed = false;
    _daily->OfflineTime = Norvik::Extra::Utils::ExtraTime::GetUTCTimeStamp();
    _daily->OnlineTotalDuration += _activeDuration;
    _activeDuration = 0;
    _entity->Save(*_daily);
}

int64_t VexaManager::OnlineTotalDuration() const {
    return (_daily ? _daily->OnlineTotalDuration : 0) + _activeDuration;
}

void VexaManager::ClearOnlineDuration() {
    _activeDuration = 0;
    if (_daily && _entity) {
        _daily->OnlineTotalDuration = 0;
        _entity->Save(*_daily);
    }
}

void VexaManager::OnFXPanel(const std::any& payload) {
    const auto* panel = std::any_cast<Norvik::SDK::FX::FXPanel>(&payload);
    if (panel == nullptr || !_ui) {
        return;
    }
    const std::string& currency = panel->Data().FXResult().currency;
    std::vector<std::any> args{*panel};
    if (currency == GameConst::CURRENCY_PP && !_ui->IsExistUI("UIVexaCollectPP", false)) {
        _tasks.Start(_ui->OpenUIAsync<UIVexaCollectPP>(args));
    } else if (currency == GameConst::CURRENCY_AM && !_ui->IsExistUI("UIVexaCollectAM", false)) {
        _tasks.Start(_ui->OpenUIAsync<UIVexaCollectAM>(args));
    }
    // Otherwise the pop stays pending in the cash service.
}

void VexaManager::OnFXOpen(const std::any& payload) {
    // The PayPal wallet countdown starts here with the shop record; nothing else depends on the open.
    (void)std::any_cast<Norvik::SDK::FX::FXOpen>(&payload);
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
}

void VexaManager::SetFxResult(const std::string& eventName, FXResult result) {
    if (_uts && _eventName && *_eventName == eventName) {
        _uts->TrySetResult(result);
    }
}

Async::Task<> VexaManager::SendEventSync(std::string currency, std::string eventName) {
    Core::Log::Info("send currency : " + currency + ", eventName : " + eventName);
    auto wait = std::make_shared<Async::CompletionSource<FXResult>>();
    _uts = wait;
    _eventName = eventName;
    if (_fx) {
        _fx->SendEvent(currency, eventName);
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
    Norvik::Extra::Utils::ExtraTime::NextDay();
    if (_vexaGamingEntity) {
        _vexaGamingEntity->ClearFragADCount();
    }
    for (const auto& test : _tests) {
        test->NextDay();
    }
}

}  // namespace Game

// The record's readers and writers, compiled once here for every user of the record.
template const Norvik::Extra::Persist::RecordType&
Norvik::Extra::Persist::RecordTypeOf<Game::VexaDailyEntity>();
