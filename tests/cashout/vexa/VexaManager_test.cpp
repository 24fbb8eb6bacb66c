/*
 * Runs a real Game::VexaManager on a virtual clock and checks what it stores, announces and opens.
 * The fixture puts real event, config and persistence objects into a container beside fakes for
 * the UI, red points, tasks, audio and cash service, and the manager is injected from it. A test
 * prepares the records, starts the manager with StartVexa or the OrderAdvance constructor, then
 * moves time or raises app, ad and cash events. Results are read from the event spy, from the
 * lists the fakes keep, and from Stored, which sees only what was really saved.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cashout/vexa/VexaManager.h"
#include "framework/event/EventManager.h"
#include "framework/extra/Services.h"
#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistManager.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "tests/game/stage/BoardFakes.h"
#include "game/config/ConfigController.h"
#include "game/consts/GameConst.h"
#include "game/data/DailyEntity.h"
#include "game/data/ShopEntity.h"
#include "game/data/TbRedPoint.h"
#include "game/data/TimeGiftEntity.h"
#include "game/event/EventTipMessage.h"
#include "game/event/EPaypalTutorial.h"
#include "game/interfaces/IRedPoint.h"
#include "platform/app/Container.h"
#include "platform/app/EventSpy.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Completion.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/rx/AppEvents.h"
#include "services/ad/ADEvent.h"
#include "services/fx/FXOpen.h"
#include "services/fx/FXPanel.h"
#include "support/GameDataFolder.h"

namespace {

using Game::DailyEntity;
using Game::ShopEntity;
using Norvik::Extra::Utils::ExtraTime;
using Norvik::SDK::FX::FXPanel;

// In seconds, like the UTC stamps in the records: kMidnight + 3600 is 01:00 that day, and
// kMidnight + kDay is the next midnight.
constexpr int64_t kDay = 86400;
constexpr int64_t kMidnight = 1700006400;  // a UTC midnight

// Opens nothing: records each open and, while hold is set, completes it only when the test says so.
// A screen counts as open once its open completed.
class FakeUI : public Norvik::Extra::UI::IUI {
public:
    using Args = Norvik::Extra::UI::Args;
    using BehaviourPtr = Norvik::Extra::UI::BehaviourPtr;

    Scene::Camera* UICamera() override { return nullptr; }
    // The synchronous open ignores hold: the name goes into both lists at once.
    int OpenUI(const std::string& name, BehaviourPtr, bool, Core::Color, bool, const Args&) override {
        opened.push_back(name);
        open.push_back(name);
        return 1;
    }
    Async::Task<int> OpenUIAsync(std::string name, BehaviourPtr, bool, Core::Color, bool,
                                 Args args) override {
        return Open(this, std::move(name), std::move(args));
    }
    // Matches part of a name, so a short screen name is found inside a longer stored one, and an
    // empty name matches whenever anything is open.
    bool IsExistUI(const std::string& name, bool) override {
        for (const std::string& o : open) {
            if (o.find(name) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    bool IsExistUI() override { return !open.empty(); }
    bool IsExistUI(int) override { return false; }
    bool IsExistWaitUI(const std::string&) override { return false; }
    bool IsExistWaitUI() override { return false; }
    void SendMessage(int, const std::string&, const Args&) override {}
    void SendMessage(const std::string&, const std::string&, const Args&) override {}
    void ShowUI(int, const Args&) override {}
    void ShowUI(const std::string&, const Args&) override {}
    void HideUI(int, const Args&) override {}
    void HideUI(const std::string&, const Args&) override {}
    // Closing does nothing here, so a screen stays in open until a test clears the list itself.
    void CloseUI(int, const Args&) override {}
    void CloseUI(const std::string&, const Args&) override {}
    BehaviourPtr GetBehaviour(int) override { return nullptr; }
    BehaviourPtr GetBehaviour(const std::string&) override { return nullptr; }
    int AddModelUI(const std::string&) override { return 0; }
    int RemoveModelUI(const std::string&) override { return 0; }
    void EnqueueUI(const std::string&, std::shared_ptr<Norvik::Extra::UI::XQueueBehavior>, Core::Color, bool,
                   const Args&) override {}
    void DequeueUI() override {}
    Async::Task<> DequeueUIAsync() override { co_return; }
    bool WaitInQueue() override { return false; }
    bool WaitInQueue(const std::string&) override { return false; }
    void PushUI(const std::string&, BehaviourPtr, Core::Color, bool, const Args&) override {}
    Async::Task<> PushUIAsync(std::string, BehaviourPtr, Core::Color, bool, Args) override { co_return; }
    void PopUI() override {}
    Async::Task<> PopUIAsync() override { co_return; }
    bool WaitInStack() override { return false; }
    bool WaitInStack(const std::string&) override { return false; }

    // Completes the first held open (false: it fails instead).
    void Release(bool ok = true) {
        // The gate leaves held before it completes, because completing it may resume code that
        // asks for another open and appends to held. The local pointer keeps the gate alive
        // meanwhile. Something must be held: front() on an empty vector is undefined.
        auto gate = held.front();
        held.erase(held.begin());
        if (ok) {
            gate->TrySetResult(true);
        } else {
            // The exception comes out of the co_await in Open, which skips the push to open, so a
            // failed screen never counts as open.
            gate->TrySetException(std::make_exception_ptr(std::runtime_error("no page")));
        }
    }

    // Looked at when an async open begins. Clearing it later does not complete the opens already
    // held; only Release does.
    bool hold = false;
    std::vector<std::string> opened;  // every open asked for, in order
    std::vector<std::string> open;    // the opens that completed
    // Oldest first, which is the order Release completes them in.
    std::vector<std::shared_ptr<Async::CompletionSource<bool>>> held;

private:
    // The name goes into opened before the wait and into open after it, so a held request is
    // visible as asked for but not yet as open. The coroutine uses self after the wait, so the
    // fake must outlive it.
    static Async::Task<int> Open(FakeUI* self, std::string name, Args) {
        self->opened.push_back(name);
        if (self->hold) {
            auto gate = std::make_shared<Async::CompletionSource<bool>>();
            self->held.push_back(gate);
            co_await gate->GetTask();
        }
        self->open.push_back(name);
        co_return 1;
    }
};

// The red-point service seen from the producer: the game's table and the counts it was given.
class FakeRedPoint : public Game::IRedPoint {
public:
    explicit FakeRedPoint(std::shared_ptr<Game::IConfig> config) : config_(std::move(config)) {}
    void Awake() override {}
    Async::Task<> Start() override { co_return; }
    // Points into the tables of the shared config, which config_ keeps alive for as long as this
    // fake exists.
    const cfg::Game::TbRedPoint* RedPointTable() const override { return &config_->Tables()->TbRedPoint(); }
    // Relative changes are dropped; the tests see just the absolute counts that arrive through
    // SetRedPointNum.
    void ModifyRedPointNum(const std::string&, int32_t) override {}
    void SetRedPointNum(const std::string& key, int32_t num) override { sets.emplace_back(key, num); }
    void RegisterRedPoint(const std::string&, Game::IRedPointComp*) override {}
    void RemoveRedPoint(const std::string&, Game::IRedPointComp*) override {}
    // Repeats are kept in order, so the size tells how often a count was set and not just its last
    // value.
    std::vector<std::pair<std::string, int32_t>> sets;

private:
    std::shared_ptr<Game::IConfig> config_;
};

// A cash service that may answer a cash event with a panel request of its own name.
class PanelFX : public BoardTest::FakeFX {
public:
    explicit PanelFX(std::shared_ptr<Norvik::Extra::Event::IEvent> event) : event_(std::move(event)) {}
    using FakeFX::SendEvent;
    // The base class records the event first. The panel request is then raised inside this call,
    // so the manager handles it before SendEvent returns to whoever sent the event.
    void SendEvent(const std::string& currency, const std::string& eventName) override {
        FakeFX::SendEvent(currency, eventName);
        if (popWithPanel) {
            event_->Call<FXPanel>(Panel(currency, eventName));
        }
    }
    // The currency decides which panel the tests expect (PayPal gives UIVexaCollectPP, Amazon
    // UIVexaCollectAM), while the event name is what SetFxResult is later matched against.
    static FXPanel Panel(const std::string& currency, const std::string& eventName) {
        VexaNS::CanShowResult result;
        result.currency = currency;
        return FXPanel(Norvik::SDK::FX::FXData(eventName, "7", result), false, false);
    }
    bool popWithPanel = false;

private:
    std::shared_ptr<Norvik::Extra::Event::IEvent> event_;
};

// Gives each test its own manager, records and services. The manager is built but not started, so
// a test can still shape the records that the start reads.
class VexaManagerTest : public ::testing::Test, protected TestSupport::GameDataFolder {
protected:
    VexaManagerTest() {
        // 01:00 UTC. With the daily stamp below at 00:01 of the same day, starting the manager
        // finds no new day unless a test moves one of the two.
        SetNow(kMidnight + 3600);
        // The config has to finish loading without the loop being run. EXPECT is used because
        // gtest's ASSERT macros return from the function and cannot stand in a constructor.
        EXPECT_TRUE(Async::Start(config_->Start()).IsDone());
        services_.Instance<Norvik::Extra::Persist::IEntity>(entity_);
        services_.Instance<Norvik::Extra::Event::IEvent>(event_);
        services_.Instance<Game::IConfig>(config_);
        services_.Instance<Game::IRedPoint>(red_);
        services_.Instance<Game::ITask>(task_);
        services_.Instance<Norvik::SDK::FX::IFX>(fx_);
        services_.Instance<Norvik::Extra::UI::IUI>(ui_);
        services_.Instance<Norvik::Extra::Audio::IAudio>(std::make_shared<BoardTest::FakeAudio>());
        Norvik::Extra::Services::Use(&services_);
        // The daily record of a player who was here earlier today.
        Daily()->OfflineTimeStamp = kMidnight + 60;
        // Writes the record out; without this, Stored and its fresh entity manager would not see
        // the stamp.
        Daily()->UpdateEntity();
    }
    // The manager goes first, while the services and the loop still exist. The global pointer is
    // then cleared before the container it points to is destroyed.
    ~VexaManagerTest() override {
        vexa_.reset();
        Norvik::Extra::Services::Use(nullptr);
    }

    // Injection comes before Awake and Awake before Start. Start must complete without any loop
    // time passing. A failed ASSERT here leaves only this helper, not the calling test.
    void StartVexa() {
        vexa_->Inject(services_);
        vexa_->Awake();
        ASSERT_TRUE(Async::Start(vexa_->Start()).IsDone());
    }
    // The live record shared with the manager; it also shows changes that have not been saved.
    std::shared_ptr<DailyEntity> Daily() { return entity_->Get<DailyEntity>(); }
    std::shared_ptr<ShopEntity> Shop() { return entity_->Get<ShopEntity>(); }
    // The record as the next start of the app reads it from the files.
    template <class T>
    std::shared_ptr<T> Stored() {
        // A new entity manager over the same persist_ has no live records of its own, so a change
        // made in entity_ but not saved does not show up here.
        Norvik::Extra::Persist::EntityManager fresh(persist_);
        return fresh.Get<T>();
    }
    // The loop advances in milliseconds.
    void Seconds(int n) { loop_.Advance(n * 1000); }
    // Raises an ad event with status GIVEN, the one status that counts as a watched ad.
    void Given(const std::string& place = "RedeemAD") {
        event_->Call<Norvik::SDK::AD::ADEvent>(
            Norvik::SDK::AD::ADEvent(place, place, {}, Norvik::SDK::AD::ADStatus::GIVEN, {}));
    }
    // Counts the tips with exactly this text. The name is compared first because any_cast throws
    // on a payload of another type.
    int Tips(const std::string& text) const {
        int n = 0;
        for (const auto& call : spy_.Calls()) {
            if (call.name == "EventTipMessage" &&
                std::any_cast<Game::Events::EventTipMessage>(call.payload).Message == text) {
                ++n;
            }
        }
        return n;
    }

    // The order of these members matters, as later initializers use earlier ones: persist_ for
    // entity_, bus_ for event_ and spy_, config_ for red_, and event_ for fx_.
    Core::LogCapture log_;
    Loop::MainLoop loop_{Loop::ClockMode::Virtual};
    std::shared_ptr<Norvik::Extra::Persist::PersistManager> persist_ =
        std::make_shared<Norvik::Extra::Persist::PersistManager>();
    std::shared_ptr<Norvik::Extra::Persist::EntityManager> entity_ =
        std::make_shared<Norvik::Extra::Persist::EntityManager>(persist_);
    std::shared_ptr<App::EventBus> bus_ = std::make_shared<App::EventBus>();
    std::shared_ptr<Norvik::Extra::Event::EventManager> event_ =
        std::make_shared<Norvik::Extra::Event::EventManager>(bus_);
    // Listens on the same bus that event_ sends through, so it sees what the manager announces as
    // well as what the tests raise.
    App::EventSpy spy_{*bus_};
    std::shared_ptr<Game::ConfigController> config_ =
        std::make_shared<Game::ConfigController>(std::make_shared<App::VirtualFileSystem>());
    std::shared_ptr<FakeRedPoint> red_ = std::make_shared<FakeRedPoint>(config_);
    std::shared_ptr<BoardTest::FakeTask> task_ = std::make_shared<BoardTest::FakeTask>();
    std::shared_ptr<PanelFX> fx_ = std::make_shared<PanelFX>(event_);
    std::shared_ptr<FakeUI> ui_ = std::make_shared<FakeUI>();
    App::Container services_;
    std::unique_ptr<Game::VexaManager> vexa_ = std::make_unique<Game::VexaManager>();
};

// ------------------------------------------------------------------------------------ online rewards

TEST_F(VexaManagerTest, OnlineRewardUnlocksStrictlyAfterItsStepOneAtATime) {
    struct Case {
        int32_t claimed;
        int64_t storedSec;
        int quietTicks;  // ticks that unlock nothing
    };
    // Stored seconds plus quiet ticks land exactly on a step: 0 + 180 = 180, 1000 + 200 = 1200 and
    // 400 + 20 = 420. Reaching the step is not enough; the next second unlocks the reward.
    constexpr Case kCases[] = {{0, 0, 180}, {3, 1000, 200}, {1, 400, 20}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.claimed);
        // Replacing the manager destroys the one from the previous case, so two of them never
        // count the same seconds. The record is set before StartVexa because counting goes on from
        // the stored seconds.
        vexa_ = std::make_unique<Game::VexaManager>();
        red_->sets.clear();
        Daily()->TodayGainOnlineTimes = c.claimed;
        Daily()->TodayOnlineSec = c.storedSec;
        Daily()->OnlineCanGainTimes = 0;
        StartVexa();
        Seconds(c.quietTicks);
        EXPECT_EQ(Daily()->OnlineCanGainTimes, 0);
        EXPECT_TRUE(red_->sets.empty());
        Seconds(1);
        // Read through Stored to show that the unlock is saved on the tick that makes it, without
        // waiting for a pause.
        EXPECT_EQ(Stored<DailyEntity>()->OnlineCanGainTimes, 1);
        EXPECT_EQ(red_->sets, (std::vector<std::pair<std::string, int32_t>>{{"Main.Daily", 1}}));
        // Unclaimed, it stays the only one.
        Seconds(1500);
        EXPECT_EQ(Daily()->OnlineCanGainTimes, 1);
        EXPECT_EQ(red_->sets.size(), 1u);
        // A claim (the daily screen's part) clears the seconds and the next step counts from there.
        Daily()->OnlineRewardGainOnce();
        // Clears the manager's own running total, which it keeps apart from the record that
        // OnlineRewardGainOnce changes.
        vexa_->ClearOnlineDuration();
        EXPECT_EQ(vexa_->OnlineTotalDuration(), 0);
        Seconds(1);
        // The red point is not lowered by the claim itself; the next tick notices that nothing is
        // waiting and sets it to 0.
        EXPECT_EQ(red_->sets.back(), (std::pair<std::string, int32_t>{"Main.Daily", 0}));
    }
}

// Four claims are the daily limit. The seconds go on counting past every step tried above, yet
// nothing unlocks and no red point is set.
TEST_F(VexaManagerTest, NoFifthOnlineRewardADay) {
    Daily()->TodayGainOnlineTimes = 4;
    StartVexa();
    Seconds(3000);
    EXPECT_EQ(Daily()->OnlineCanGainTimes, 0);
    EXPECT_TRUE(red_->sets.empty());
    EXPECT_EQ(vexa_->OnlineTotalDuration(), 3000);
}

// ------------------------------------------------------------------------------ day pass and offline

TEST_F(VexaManagerTest, ANewUtcDayPassesOnce) {
    struct Case {
        int32_t signCount, after;
    };
    // A full count of 7 starts again at 0 on the new day, while an unfinished 5 is carried over.
    constexpr Case kCases[] = {{7, 0}, {5, 5}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.signCount);
        vexa_ = std::make_unique<Game::VexaManager>();
        // The previous case left the clock on the next day, so the clock and the stamp both go
        // back before the new manager starts.
        SetNow(kMidnight + 3600);
        Daily()->OfflineTimeStamp = kMidnight + 60;
        Daily()->SignCount = c.signCount;
        Daily()->TodayGainOnlineTimes = 2;
        Daily()->UpdateEntity();
        StartVexa();
        Seconds(30);
        EXPECT_EQ(Daily()->TodayGainOnlineTimes, 2);  // same day: nothing passed

        // Five seconds into the next day, while the stored stamp still lies in the day before.
        SetNow(kMidnight + kDay + 5);
        Daily()->AddOnlineCanGainTimes();  // a reward left waiting from yesterday
        // Gaining focus runs the day check at once, with no tick needed in between.
        Rx::AppEvents::RaiseFocus(true);
        auto stored = Stored<DailyEntity>();
        EXPECT_EQ(stored->SignCount, c.after);
        EXPECT_EQ(stored->TodayGainOnlineTimes, 0);
        EXPECT_EQ(stored->OnlineCanGainTimes, 0);
        EXPECT_EQ(stored->OfflineTimeStamp, ExtraTime::GetUTCTimeStamp());  // today's marker, stored at once
        // The 30 seconds counted before midnight do not carry over into the new day.
        EXPECT_EQ(vexa_->OnlineTotalDuration(), 0);

        // A second focus gain the same day, with no pause between, finds no new day.
        Seconds(200);
        // The total restarted at 0 with no claims, so 200 seconds pass the first step of 180 and
        // leave one reward waiting. The checks below need it, hence the ASSERT.
        ASSERT_EQ(Daily()->OnlineCanGainTimes, 1);
        Daily()->SignCount = 3;
        Rx::AppEvents::RaiseFocus(true);
        // A second day pass would have cleared this waiting reward and put the 200 seconds back to
        // 0.
        EXPECT_EQ(Daily()->OnlineCanGainTimes, 1);
        EXPECT_EQ(Daily()->SignCount, 3);
        EXPECT_EQ(vexa_->OnlineTotalDuration(), 200);
    }
}

// The boundary belongs to the new day. Had the stamp counted as yesterday, the 7 would have become
// 0 and the stamp would have moved.
TEST_F(VexaManagerTest, AStampAtMidnightIsToday) {
    Daily()->OfflineTimeStamp = kMidnight;
    Daily()->SignCount = 7;
    Daily()->UpdateEntity();
    StartVexa();
    EXPECT_EQ(Stored<DailyEntity>()->SignCount, 7);
    EXPECT_EQ(Stored<DailyEntity>()->OfflineTimeStamp, kMidnight);
}

TEST_F(VexaManagerTest, AnUnsyncedClockFindsNoNewDayAndStoresNothing) {
    Daily()->SignCount = 7;
    Daily()->UpdateEntity();
    // Three days on, this would be a new day if the clock could be relied on; the next line is all
    // that prevents the pass.
    SetNow(kMidnight + 3 * kDay);
    ExtraTime::SetIsSynced(false);
    StartVexa();
    Seconds(4);
    Rx::AppEvents::RaisePause(true);
    auto stored = Stored<DailyEntity>();
    EXPECT_EQ(stored->SignCount, 7);
    EXPECT_EQ(stored->OfflineTimeStamp, kMidnight + 60);
    // The seconds are still counted in memory, as the total of 4 shows, but the pause does not
    // write them.
    EXPECT_EQ(stored->TodayOnlineSec, 0);
    EXPECT_EQ(vexa_->OnlineTotalDuration(), 4);

    // Still armed: the first pause with a synced clock stores the kept seconds.
    ExtraTime::SetIsSynced(true);
    Rx::AppEvents::RaisePause(true);
    EXPECT_EQ(Stored<DailyEntity>()->TodayOnlineSec, 4);
    EXPECT_EQ(Stored<DailyEntity>()->OfflineTimeStamp, ExtraTime::GetUTCTimeStamp());
}

// The start and each focus gain arm one store. The first pause or quit after that writes the
// offline stamp and the online seconds and disarms it, so a pause followed by a quit writes once.
TEST_F(VexaManagerTest, PauseAndQuitStoreOncePerArming) {
    StartVexa();  // armed at start: the host raises no focus gain at boot
    Seconds(5);
    Rx::AppEvents::RaisePause(true);
    const int64_t firstOffline = Stored<DailyEntity>()->OfflineTimeStamp;
    EXPECT_EQ(firstOffline, ExtraTime::GetUTCTimeStamp());
    EXPECT_EQ(Stored<DailyEntity>()->TodayOnlineSec, 5);
    EXPECT_TRUE(log_.Contains(Core::LogLevel::Info, std::to_string(firstOffline)));

    // Moves the clock by an hour so that a wrongly repeated store would show up as a different
    // stamp.
    SetNow(kMidnight + 7200);
    Seconds(3);
    Rx::AppEvents::RaisePause(true);
    Rx::AppEvents::RaiseQuit();
    EXPECT_EQ(Stored<DailyEntity>()->OfflineTimeStamp, firstOffline);
    EXPECT_EQ(Stored<DailyEntity>()->TodayOnlineSec, 5);
    // Counting goes on while disarmed: 5 + 3 = 8 in memory, with 5 still in the file.
    EXPECT_EQ(vexa_->OnlineTotalDuration(), 8);

    // Arms the store again. The clock is still within the same day, so no day passes and the total
    // goes on from 8 to 10.
    Rx::AppEvents::RaiseFocus(true);
    Seconds(2);
    Rx::AppEvents::RaiseQuit();
    EXPECT_EQ(Stored<DailyEntity>()->TodayOnlineSec, 10);
    EXPECT_GT(Stored<DailyEntity>()->OfflineTimeStamp, firstOffline);
}

// ------------------------------------------------------------------------------------ start and open

TEST_F(VexaManagerTest, StartFlushesATrophyCycleLeftWithFourClicks) {
    // Four clicks is the smallest count that the start flushes; the next test shows that three are
    // kept.
    entity_->Get<Game::TimeGiftEntity>()->ModifyTrophyPPClickCount(4);
    // Puts an entry into the money table, so that finding it empty after the start proves it was
    // cleared.
    entity_->Get<Game::TimeGiftEntity>()->GainPP(1, "GiftPP1");
    StartVexa();
    auto gift = Stored<Game::TimeGiftEntity>();
    EXPECT_EQ(gift->TrophyPPClickCount, 0);
    EXPECT_EQ(gift->NextTrophyRemainTicks, 300);
    EXPECT_TRUE(gift->TrophyPPMoneyDic.empty());
    // The start itself opens this one screen, which is why the lists of opened screens in later
    // tests begin with it.
    EXPECT_EQ(ui_->opened, (std::vector<std::string>{"UIHighLayer"}));
}

TEST_F(VexaManagerTest, ThreeClicksKeepTheTrophyCycle) {
    entity_->Get<Game::TimeGiftEntity>()->ModifyTrophyPPClickCount(3);
    StartVexa();
    EXPECT_EQ(Stored<Game::TimeGiftEntity>()->TrophyPPClickCount, 3);
}

// The wallet's finish time is set by the first successful open that arrives with a synced clock. A
// failed open or an unsynced clock leaves it at 0, so a later open can still set it.
TEST_F(VexaManagerTest, TheCashLoopOpenStartsThePayPalWalletOnce) {
    StartVexa();
    event_->Call<Norvik::SDK::FX::FXOpen>(Norvik::SDK::FX::FXOpen(false, "no"));
    EXPECT_EQ(Shop()->PPWalletPreFinishTimeStamp, 0);
    ExtraTime::SetIsSynced(false);
    event_->Call<Norvik::SDK::FX::FXOpen>(Norvik::SDK::FX::FXOpen(true, std::nullopt));
    EXPECT_EQ(Shop()->PPWalletPreFinishTimeStamp, 0);
    ExtraTime::SetIsSynced(true);
    // Worked out before the ten seconds pass: had the second open restarted the wait, the stored
    // time would be later than this.
    const int64_t due = ExtraTime::GetUTCTimeStamp() + config_->Global()->VexaPPWalletPreDur();
    event_->Call<Norvik::SDK::FX::FXOpen>(Norvik::SDK::FX::FXOpen(true, std::nullopt));
    Seconds(10);
    event_->Call<Norvik::SDK::FX::FXOpen>(Norvik::SDK::FX::FXOpen(true, std::nullopt));
    EXPECT_EQ(Stored<ShopEntity>()->PPWalletPreFinishTimeStamp, due);
    EXPECT_EQ(Stored<ShopEntity>()->AMWalletPreFinishTimeStamp, 0);
}

// ------------------------------------------------------------------------------- order advancement

class OrderAdvance : public VexaManagerTest {
protected:
    // Orders advance only while the cash service is ready, so it is made ready before the manager
    // starts.
    OrderAdvance() {
        fx_->ready = true;
        StartVexa();
    }
    // An order of the fixed task-reward item, in its ad window.
    std::shared_ptr<Game::RedeemData> PlaceOrder(const std::string& item) {
        // An end time in the future puts the order in its ad window; an order without one is not
        // advanced. The returned pointer is the live record, not a saved copy.
        auto order = std::make_shared<Game::RedeemData>();
        order->ItemName = item;
        order->ExchangeTicksCondi = ExtraTime::GetUTCTimeStamp() + 1000;
        Shop()->AddRedeem("PayPal", order);
        return order;
    }
    // Tips compares the whole text, so this has to match the message exactly, including the wide
    // tilde.
    static constexpr const char* kFinished = "The order will be finished within 3～15 working days.";
};

// Follows one order through 36 ads: 30 reach the item's ad number and activate it, 5 more finish
// it, and the last one changes nothing on it.
TEST_F(OrderAdvance, AnOrderActivatesOnItsLastAdAndFinishesWithTheFasterAds) {
    PlaceOrder(Game::GameConst::VexaItemNameTaskReward1);  // "show_ad_number" 30
    for (int i = 0; i < 29; ++i) {
        Given();
    }
    auto order = Stored<ShopEntity>()->GetRedeem("PayPal", Game::GameConst::VexaItemNameTaskReward1);
    EXPECT_EQ(order->AdNumber_Condi, 29);
    EXPECT_EQ(order->GetRedeemState(), Game::ERedeemState::EAdCondi);

    // The thirtieth ad. It activates the order and sets the end of the active period, but does not
    // count towards the faster ads as well.
    Given();
    order = Stored<ShopEntity>()->GetRedeem("PayPal", Game::GameConst::VexaItemNameTaskReward1);
    EXPECT_EQ(order->ExchangeTicksActiveOrder,
              ExtraTime::GetUTCTimeStamp() + config_->Global()->RedeemActiveOrderDuration());
    EXPECT_EQ(order->AdNumberFastter, 0);  // the activating ad counts once

    // The loop below is written for five faster ads. If the config changes, this stops the test
    // here instead of letting later checks fail confusingly.
    ASSERT_EQ(config_->Global()->RedeemFasterAdNumber(), 5);
    for (int i = 0; i < 4; ++i) {
        Given();
    }
    EXPECT_EQ(Stored<ShopEntity>()->GetRedeem("PayPal", "VexaItemNameTaskReward1")->ExchangeTicksDisapper, 0);
    EXPECT_EQ(Tips(kFinished), 0);
    Given();
    order = Stored<ShopEntity>()->GetRedeem("PayPal", "VexaItemNameTaskReward1");
    EXPECT_EQ(order->AdNumberFastter, 5);
    EXPECT_EQ(order->ExchangeTicksDisapper,
              ExtraTime::GetUTCTimeStamp() + config_->Global()->RedeemDisappearDuration());
    EXPECT_EQ(Tips(kFinished), 1);
    // One refresh for each ad that moved the order: 30 + 5 = 35.
    EXPECT_EQ(spy_.Count("EventRedeemAdNumberRefresh"), 35);

    // Finished: later ads leave it alone.
    Given();
    EXPECT_EQ(Stored<ShopEntity>()->GetRedeem("PayPal", "VexaItemNameTaskReward1")->AdNumberFastter, 5);
    EXPECT_EQ(Tips(kFinished), 1);
    EXPECT_EQ(spy_.Count("EventRedeemAdNumberRefresh"), 35);
    // The watch count and the task progress do not depend on orders, so the ad after the finish
    // still raises both to 36.
    EXPECT_EQ(Stored<Game::VexaGamingEntity>()->WatchAdCount, 36);
    EXPECT_EQ(task_->calls.size(), 36u);
}

TEST_F(OrderAdvance, EachPendingOrderIsCountedAndRefreshedOnce) {
    // With no order placed, a watched ad announces no refresh.
    Given();
    EXPECT_EQ(spy_.Count("EventRedeemAdNumberRefresh"), 0);
    PlaceOrder(Game::GameConst::VexaItemNameTaskReward1);
    PlaceOrder(Game::GameConst::VexaItemNameTaskReward2);
    auto idle = std::make_shared<Game::RedeemData>();  // no ad window: nothing to advance
    idle->ItemName = "AllAmount";
    Shop()->AddRedeem("PayPal", idle);
    // An ad from another place advances the orders too. Two orders are in their ad window, so two
    // refreshes go out and the idle order adds none.
    Given("scatter_3");
    EXPECT_EQ(spy_.Count("EventRedeemAdNumberRefresh"), 2);
    EXPECT_EQ(Stored<ShopEntity>()->GetRedeem("PayPal", "VexaItemNameTaskReward2")->AdNumber_Condi, 1);
    EXPECT_EQ(Stored<ShopEntity>()->GetRedeem("PayPal", "AllAmount")->AdNumber_Condi, 0);
}

// A given ad always raises the watch count and the AD task; only the orders wait for the cash
// service. The other ad statuses raise nothing, even with the service ready.
TEST_F(OrderAdvance, OnlyCountsWhileTheCashServiceIsClosedAndOnlyGivenCounts) {
    PlaceOrder(Game::GameConst::VexaItemNameTaskReward1);
    fx_->ready = false;
    Given();
    EXPECT_EQ(Stored<ShopEntity>()->GetRedeem("PayPal", "VexaItemNameTaskReward1")->AdNumber_Condi, 0);
    EXPECT_EQ(spy_.Count("EventRedeemAdNumberRefresh"), 0);
    EXPECT_EQ(Stored<Game::VexaGamingEntity>()->WatchAdCount, 1);
    ASSERT_EQ(task_->calls.size(), 1u);
    EXPECT_EQ(task_->calls[0], (std::pair<cfg::Game::TaskType, int>{cfg::Game::TaskType::AD, 1}));

    fx_->ready = true;
    for (auto status : {Norvik::SDK::AD::ADStatus::SHOW, Norvik::SDK::AD::ADStatus::CLOSE,
                        Norvik::SDK::AD::ADStatus::FAIL}) {
        event_->Call<Norvik::SDK::AD::ADEvent>(
            Norvik::SDK::AD::ADEvent("RedeemAD", "RedeemAD", {}, status, {}));
    }
    EXPECT_EQ(Stored<Game::VexaGamingEntity>()->WatchAdCount, 1);
    EXPECT_EQ(spy_.Count("EventRedeemAdNumberRefresh"), 0);
}

// --------------------------------------------------------------------------- panels and the free pop

TEST_F(VexaManagerTest, OnePanelPerCurrencyWhileItOpensOrIsOpen) {
    StartVexa();
    // Set after the start, so that only the panel opens below are held back.
    ui_->hold = true;
    event_->Call<FXPanel>(PanelFX::Panel("PayPal", "LevelPP"));
    event_->Call<FXPanel>(PanelFX::Panel("PayPal", "LevelPP"));  // the first is still opening
    event_->Call<FXPanel>(PanelFX::Panel("Amazon", "LevelAM"));
    // No panel belongs to this currency, so the request opens nothing.
    event_->Call<FXPanel>(PanelFX::Panel("Diamond", "LevelDD"));
    EXPECT_EQ(ui_->opened, (std::vector<std::string>{"UIHighLayer", "UIVexaCollectPP", "UIVexaCollectAM"}));

    // Completes the PayPal open, which was asked for first. The Amazon one stays held.
    ui_->Release();
    event_->Call<FXPanel>(PanelFX::Panel("PayPal", "LevelPP"));  // open now
    EXPECT_EQ(ui_->opened.size(), 3u);

    // A failed open lets the next request try again.
    ui_->Release(false);
    EXPECT_TRUE(log_.Contains(Core::LogLevel::Error, "collect panel"));
    // The failure freed the currency, so this request reaches the UI again and becomes the fourth
    // open asked for.
    event_->Call<FXPanel>(PanelFX::Panel("Amazon", "LevelAM"));
    EXPECT_EQ(ui_->opened.back(), "UIVexaCollectAM");
    EXPECT_EQ(ui_->opened.size(), 4u);
}

// DoSendFreePP sends the event, the cash service answers with a panel request, and the tutorial
// event is announced only once SetFxResult reports a result under the name FreePP.
TEST_F(VexaManagerTest, TheFreePopWaitsForItsPanelsResult) {
    StartVexa();
    fx_->popWithPanel = true;
    vexa_->DoSendFreePP();
    EXPECT_EQ(fx_->events, (std::vector<std::string>{"PayPal:FreePP"}));
    EXPECT_EQ(ui_->opened.back(), "UIVexaCollectPP");
    EXPECT_EQ(spy_.Count("EPaypalTutorial"), 0);
    vexa_->SetFxResult("LevelPP", Game::FXResult::Success);  // another event's result
    EXPECT_EQ(spy_.Count("EPaypalTutorial"), 0);
    vexa_->SetFxResult("FreePP", Game::FXResult::Success);
    // The wait has already ended, so a second result for the same name does not announce the
    // tutorial again.
    vexa_->SetFxResult("FreePP", Game::FXResult::Fail);
    EXPECT_EQ(spy_.Count("EPaypalTutorial"), 1);
}

// There is one slot for an awaited event. Sending the second event takes it over although both
// panels open, so a result for LevelPP finds nobody waiting.
TEST_F(VexaManagerTest, OnlyTheLatestAwaitedEventCompletesAndOnlyByItsName) {
    StartVexa();
    fx_->popWithPanel = true;
    auto first = Async::Start(vexa_->SendEventSync("PayPal", "LevelPP"));
    auto second = Async::Start(vexa_->SendEventSync("Amazon", "LevelAM"));
    EXPECT_EQ(ui_->opened, (std::vector<std::string>{"UIHighLayer", "UIVexaCollectPP", "UIVexaCollectAM"}));
    vexa_->SetFxResult("LevelPP", Game::FXResult::Success);
    EXPECT_FALSE(first.IsDone());
    EXPECT_FALSE(second.IsDone());
    // A Fail result completes the wait just as a Success does; only the name has to match.
    vexa_->SetFxResult("LevelAM", Game::FXResult::Fail);
    EXPECT_TRUE(second.IsDone());
    EXPECT_FALSE(first.IsDone());  // replaced: it can no longer complete
}

// The free pop must not wait for a result that cannot come. It ends at once when no panel is
// requested or the request is dropped, and on the error when the panel fails to open, so the
// tutorial event follows each time.
TEST_F(VexaManagerTest, TheFreePopEndsWhenNoPanelOpensForIt) {
    StartVexa();
    // No pop at all.
    vexa_->DoSendFreePP();
    EXPECT_EQ(spy_.Count("EPaypalTutorial"), 1);

    // A pop whose panel request is dropped: the PayPal panel is open already.
    ui_->open.push_back("UIVexaCollectPP");
    fx_->popWithPanel = true;
    vexa_->DoSendFreePP();
    EXPECT_EQ(spy_.Count("EPaypalTutorial"), 2);

    // A panel that fails to open.
    ui_->open.clear();
    ui_->hold = true;
    vexa_->DoSendFreePP();
    // Still 2 while the open is held: the pop goes on waiting as long as its panel may appear.
    EXPECT_EQ(spy_.Count("EPaypalTutorial"), 2);
    ui_->Release(false);
    EXPECT_EQ(spy_.Count("EPaypalTutorial"), 3);
}

}  // namespace
