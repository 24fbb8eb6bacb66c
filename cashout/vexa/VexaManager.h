#pragma once
// VexaManager: IVexa. Counts the seconds the app is in use into the daily record and unlocks its online
// rewards, finds a new UTC day at start and on focus gains, stores the offline time at pause and quit,
// starts the PayPal wallet countdown when the cash loop opens, turns panel requests into collect panels,
// advances the redeem orders with every completed rewarded ad, runs awaited cash events and the free
// first PayPal pop, and opens the overlay layer (and, in test mode, the test panel) at start. Main thread
// only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/event/IEvent.h"
#include "game/data/DailyEntity.h"
#include "game/data/ShopEntity.h"
#include "game/interfaces/ITest.h"
#include "game/interfaces/IVexa.h"
#include "game/data/VexaGamingEntity.h"
#include "platform/async/Completion.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Subscription.h"
#include "services/vexa/VexaItem.h"

namespace App {
class Container;
}
namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Norvik::Extra::Data {
class IExtraData;
}
namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::UI {
class IUI;
}
namespace Norvik::SDK::AD {
class IAD;
}
namespace Norvik::SDK::FX {
class IFX;
}

namespace Game {

class IConfig;
class ITask;
class IRedPoint;

class VexaManager final : public IVexa {
public:
    static constexpr const char* AudioBasePath = "Assets/Asset/Audios/";
    static constexpr const char* OverlayScreen = "UIHighLayer";
    static constexpr const char* TestScreen = "UITestPanel";
    static constexpr const char* OrderFinishedTip = "The order will be finished within 3～15 working days.";

    VexaManager();
    ~VexaManager() override;

    // Service fields: IUI, IAudio, IExtraData (unused), IEntity, IEvent, IFX, IAD, IConfig, IRedPoint,
    // ITask (and the container, for the bound services' test hooks). Missing ones are left empty.
    void Inject(App::Container& services);

    // Subscribes to focus, pause, quit and a 1 s interval; registers the "FXPanel", "FXOpen" and
    // "ADEvent" handlers (group "default").
    void Awake() override;
    Async::Task<> Start() override;
    void Dispose() override;

    // The daily record's stored online seconds plus those not yet added to it.
    int64_t OnlineTotalDuration() const override;
    void ClearOnlineDuration() override;
    void SetFxResult(const std::string& eventName, FXResult result) override;
    // Completes with Fail at once when no collect panel opens for the event (no pop, a pop collected
    // without a panel, a request dropped because that currency's panel is open or opening).
    Async::Task<> SendEventSync(std::string currency, std::string eventName) override;
    void DoSendFreePP() override;
    const cfg::Game::RedeemGiftConfig* AddScatterFrag(int num) override;
    void NextDay() override;

    // The day check: a new day when the clock is synced and the daily record's offline stamp lies before
    // today's UTC midnight. A new day is passed once: its stamp is stored at once.
    bool CheckPassOneDay();

    const std::vector<std::shared_ptr<ITest>>& Tests() const { return _tests; }
    std::shared_ptr<VexaGamingEntity> GamingEntity() const { return _vexaGamingEntity; }
    std::shared_ptr<DailyEntity> Daily() const { return _dailyEntity; }

private:
    void OnFXPanel(const std::any& payload);
    void OnFXOpen(const std::any& payload);
    void OnADEvent(const std::any& payload);
    void OnIntervalUpdate();
    void OnFocus(bool focused);
    void StoreOffline();
    void UpdateRedeemData(const std::string& currency, const std::vector<VexaNS::VexaItem>& items,
                          ShopEntity& shop);
    Async::Task<> OpenCollect(std::string currency, std::vector<std::any> args, bool forWait);
    static Async::Task<> OpenScreen(std::shared_ptr<Norvik::Extra::UI::IUI> ui, std::string name,
                                    std::vector<std::any> args);
    static Async::Task<> SendFreePP(VexaManager* self, std::shared_ptr<bool> alive);
    void FailWait();

    App::Container* _services = nullptr;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::shared_ptr<Norvik::Extra::Data::IExtraData> _extraData;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::SDK::AD::IAD> _ad;
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<IRedPoint> _redPoint;
    std::shared_ptr<ITask> _task;

    std::vector<Core::Subscription> _subscriptions;
    std::shared_ptr<DailyEntity> _dailyEntity;
    std::shared_ptr<VexaGamingEntity> _vexaGamingEntity;
    int64_t _activeDuration = 0;  // seconds counted, not yet added to the daily record
    std::shared_ptr<Async::CompletionSource<FXResult>> _uts;
    std::optional<std::string> _eventName;
    bool _panelForWait = false;  // a collect panel is opening for the current awaited event
    bool saveOffline = false;    // the next pause or quit with a synced clock stores the offline time
    int32_t _preGainTimes = 0;
    bool _openingPP = false;  // a collect panel of the currency is opening
    bool _openingAM = false;
    std::vector<std::shared_ptr<ITest>> _tests;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Started here and not awaited; they end with this object.
    Async::TaskScope _tasks;
};

}  // namespace Game
