#pragma once
// VexaManager: IVexa. Turns offered pops into collect panels, counts rewarded ads, runs awaited cash
// events and the free first PayPal pop, and opens the overlay layer (and, in test mode, the test panel)
// at start. Main thread only.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/event/IEvent.h"
#include "framework/persist/BaseEntity.h"
#include "game/services/ITest.h"
#include "game/services/IVexa.h"
#include "game/services/VexaGamingEntity.h"
#include "platform/async/Completion.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Subscription.h"

namespace App {
class Container;
}
namespace Norvik::Extra::Audio {
class IAudio;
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

// The redeem controller's daily record ("VexaDailyEntity_1"): today's online seconds and when the app
// last went away.
struct VexaDailyEntity : Norvik::Extra::Persist::BaseEntity<VexaDailyEntity> {
    int64_t Day = 0;                  // local wall-clock seconds of the midnight the total belongs to
    int64_t OnlineTotalDuration = 0;  // seconds in the foreground on that day, as stored
    int64_t OfflineTime = 0;          // UTC seconds of the last stored pause or quit

    static constexpr auto Fields() {
        using Norvik::Extra::Persist::Member;
        return std::tuple{Member("Day", &VexaDailyEntity::Day),
                          Member("OnlineTotalDuration", &VexaDailyEntity::OnlineTotalDuration),
                          Member("OfflineTime", &VexaDailyEntity::OfflineTime)};
    }
};

class IConfig;
class ITask;
class IRedPoint;

class VexaManager final : public IVexa {
public:
    static constexpr const char* AudioBasePath = "Assets/Asset/Audios/";
    static constexpr const char* OverlayScreen = "UIHighLayer";
    static constexpr const char* TestScreen = "UITestPanel";

    // Creates the empty list of test hooks.
    VexaManager();
    ~VexaManager() override;

    // Service fields: IUI, IAudio, IEntity, IEvent, IFX, IAD, IConfig, ITask, IRedPoint (and the container,
    // for the bound services' test hooks).
    void Inject(App::Container& services);

    // Subscribes to focus, pause, quit and a 1 s interval; registers the "FXPanel", "FXOpen" and
    // "ADEvent" handlers (group "default").
    void Awake() override;
    Async::Task<> Start() override;
    void Dispose() override;

    // Today's stored total plus the seconds of the running session.
    int64_t OnlineTotalDuration() const override;
    void ClearOnlineDuration() override;
    void SetFxResult(const std::string& eventName, FXResult result) override;
    Async::Task<> SendEventSync(std::string currency, std::string eventName) override;
    void DoSendFreePP() override;
    const cfg::Game::RedeemGiftConfig* AddScatterFrag(int num) override;
    void NextDay() override;

    const std::vector<std::shared_ptr<ITest>>& Tests() const { return _tests; }
    std::shared_ptr<VexaGamingEntity> GamingEntity() const { return _vexaGamingEntity; }
    std::shared_ptr<VexaDailyEntity> DailyEntity() const { return _daily; }

private:
    void OnFXPanel(const std::any& payload);
    void OnFXOpen(const std::any& payload);
    void OnADEvent(const std::any& payload);
    void OnIntervalUpdate();
    // Loads the daily record, starts a new total when the local day moved on, and arms the store.
    void CheckDayAndArm();
    void StoreOffline();
    static Async::Task<> OpenScreen(std::shared_ptr<Norvik::Extra::UI::IUI> ui, std::string name,
                                    std::vector<std::any> args);
    static Async::Task<> SendFreePP(VexaManager* self, std::shared_ptr<bool> alive);

    App::Container* _services = nullptr;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::SDK::AD::IAD> _ad;
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<ITask> _task;
    std::shared_ptr<IRedPoint> _redPoint;

    std::vector<Core::Subscription> _subscriptions;
    std::shared_ptr<VexaGamingEntity> _vexaGamingEntity;
    std::shared_ptr<VexaDailyEntity> _daily;
    int64_t _activeDuration = 0;  // foreground seconds not yet added to the daily record
    bool _armed = false;          // the next pause or quit stores the offline time
    std::shared_ptr<Async::CompletionSource<FXResult>> _uts;
    std::optional<std::string> _eventName;
    std::vector<std::shared_ptr<ITest>> _tests;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    // Started here and not awaited; they end with this object.
    Async::TaskScope _tasks;
};

}  // namespace Game
