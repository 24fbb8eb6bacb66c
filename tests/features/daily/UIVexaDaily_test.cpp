/*
 * Drives the daily screen against fake services and a clock the tests set, checking the
 * online-time reward, the seven-day sign-in and the shaking step icons. The fixture starts the
 * configuration and the badge controller and registers the services before a test opens the
 * screen. A test first sets the record, the online seconds or the clock, then opens the screen,
 * clicks or advances the loop, and reads back labels, cells and the saved record. The fake
 * pay-outs and the fake online counter write to one shared trail, so the order of their calls can
 * be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/daily/DailyTypes.h"
#include "features/daily/ItemSign.h"
#include "features/daily/UIVexaDaily.h"
#include "features/redpoint/RedPointController.h"
#include "features/redpoint/RedPointNode.h"
#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistManager.h"
#include "game/config/ConfigController.h"
#include "game/data/DailyEntity.h"
#include "game/data/TbRedPoint.h"
#include "game/event/EventTipMessage.h"
#include "game/stage/BoardFakes.h"
#include "game/ui/ScreenFixture.h"
#include "platform/ui/Image.h"
#include "services/ad/ADEvent.h"
#include "platform/ui/Text.h"
#include "support/FakeAD.h"
#include "support/GameDataFolder.h"

namespace {

using Game::ESignStaus;

constexpr int64_t kDay0 = 1700006400;  // a UTC midnight
constexpr const char* kRoot = "UIRoot/UIVexaDaily/Panel/";

// The pay-outs and the clearing of the online seconds, in the order they happened.
struct Trail {
    std::vector<std::string> steps;
};

// The using declaration keeps the base's other SendEvent overloads callable, which this override
// would otherwise hide. A step is the currency, a colon and the event name, so signing day 1
// leaves "PayPal:SignPP".
class TrailFX : public BoardTest::FakeFX {
public:
    explicit TrailFX(std::shared_ptr<Trail> trail) : trail_(std::move(trail)) {}
    using BoardTest::FakeFX::SendEvent;
    void SendEvent(const std::string& currency, const std::string& eventName) override {
        trail_->steps.push_back(currency + ":" + eventName);
    }

private:
    std::shared_ptr<Trail> trail_;
};

// Online time stands still unless a test sets it: advancing the loop lets the screen read it again
// but does not add to it. Clearing zeroes it and leaves a mark in the trail shared with TrailFX.
class OnlineVexa : public BoardTest::FakeVexa {
public:
    explicit OnlineVexa(std::shared_ptr<Trail> trail) : trail_(std::move(trail)) {}
    int64_t OnlineTotalDuration() const override { return online; }
    void ClearOnlineDuration() override {
        online = 0;
        trail_->steps.push_back("clear online");
    }
    int64_t online = 0;

private:
    std::shared_ptr<Trail> trail_;
};

// The daily badge's count as its listeners see it.
class Badge : public Game::IRedPointComp {
public:
    void OnNumModifyAction(const Game::RedPointNode& node) override { num = node.PointNum; }
    // -1 tells a badge that was never notified from one that was set to 0.
    int num = -1;
};

class UIVexaDailyTest : protected TestSupport::GameDataFolder, public UiTest::ScreenFixture {
protected:
    UIVexaDailyTest() {
        // 01:00 UTC on day 0, so adding 86400 gives the same hour of the next UTC day.
        SetNow(kDay0 + 3600);
        Game::RegisterDailyTypes();
        EXPECT_TRUE(Async::Start(config->Start()).IsDone());
        // The controller gets the started configuration before its own Start, and its table is
        // read only after that, for the registration below.
        redPoint->SetConfig(config);
        EXPECT_TRUE(Async::Start(redPoint->Start()).IsDone());
        services.Instance<Norvik::Extra::Persist::IEntity>(entity);
        services.Instance<Norvik::SDK::FX::IFX>(fx);
        services.Instance<Game::IVexa>(vexa);
        services.Instance<Game::IRedPoint>(redPoint);
        services.Instance<Norvik::SDK::AD::IAD>(ad);
        redPoint->RegisterRedPoint(redPoint->RedPointTable()->Daily(), &badge);
    }
    // The controller was given the badge's address. This body runs before the members are
    // destroyed, so the listener is removed while badge still exists.
    ~UIVexaDailyTest() override { redPoint->RemoveRedPoint(redPoint->RedPointTable()->Daily(), &badge); }

    // The live record: values written through it are what the screen shows when it is next opened.
    std::shared_ptr<Game::DailyEntity> Daily() { return entity->Get<Game::DailyEntity>(); }
    // The record as the next run of the app reads it.
    std::shared_ptr<Game::DailyEntity> Stored() {
        // A second manager over the same persist has loaded nothing yet, so a change that was made
        // in memory but not saved does not show up here.
        Norvik::Extra::Persist::EntityManager fresh(persist);
        return fresh.Get<Game::DailyEntity>();
    }
    // Days count from 1. The lookup is not checked for null, so the screen must be open.
    Game::ItemSign* Cell(int day) {
        return Find(std::string(kRoot) + "Items/Day" + std::to_string(day))->GetComponent<Game::ItemSign>();
    }
    bool Shown(const std::string& path) {
        // A missing object and one hidden by itself or by an ancestor both give false.
        Scene::GameObject* o = Find(kRoot + path);
        return o != nullptr && o->activeInHierarchy();
    }
    std::string TimeText() { return Find(std::string(kRoot) + "Online/BtnClaim/TxtTime")->GetComponent<::UI::Text>()->text(); }
    float FillValue() { return Find(std::string(kRoot) + "Online/Bar/Fill")->GetComponent<::UI::Image>()->fillAmount(); }

    // Declaration order counts from here on: entity's initializer uses persist, and fx and vexa
    // take the trail declared above them.
    std::shared_ptr<Norvik::Extra::Persist::PersistManager> persist =
        std::make_shared<Norvik::Extra::Persist::PersistManager>();
    std::shared_ptr<Norvik::Extra::Persist::EntityManager> entity =
        std::make_shared<Norvik::Extra::Persist::EntityManager>(persist);
    std::shared_ptr<Game::ConfigController> config =
        std::make_shared<Game::ConfigController>(std::make_shared<App::VirtualFileSystem>());
    std::shared_ptr<Game::RedPointController> redPoint = std::make_shared<Game::RedPointController>();
    std::shared_ptr<Trail> trail = std::make_shared<Trail>();
    std::shared_ptr<TrailFX> fx = std::make_shared<TrailFX>(trail);
    std::shared_ptr<OnlineVexa> vexa = std::make_shared<OnlineVexa>(trail);
    std::shared_ptr<TestSupport::FakeAD> ad = std::make_shared<TestSupport::FakeAD>();
    Badge badge;
};

TEST_F(UIVexaDailyTest, CountdownAndBarFollowTheOnlineStep) {
    struct Case {
        int gained;   // TodayGainOnlineTimes
        int waiting;  // OnlineCanGainTimes
        int64_t online;
        // True when the step's time is reached or a reward waits; the two texts exclude each
        // other.
        bool caption;  // the claim caption instead of the countdown
        const char* time;
        float fill;
    };
    // The steps last 180, 420, 720 and 1200 s, picked by gained. The time shown is the step less
    // the online seconds: 420 - 210 = 210 s, or 03:30. From the second step on, the fill is
    // (gained - 1 + online / step) / 3, so gained 3 with 600 of 1200 s gives (2 + 0.5) / 3.
    const Case kCases[] = {
        {0, 0, 100, false, "01:20", 0.f},            // the first step shows no progress
        {1, 0, 210, false, "03:30", 0.5f / 3},       // half of the second step
        {3, 0, 600, false, "10:00", 2.5f / 3},
        {1, 0, 420, true, "", 1.f / 3},              // the caption shows once the step is reached
        {1, 1, 0, true, "", 0.f},                    // a reward waits
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "gained " << c.gained << ", online " << c.online);
        auto daily = Daily();
        daily->TodayGainOnlineTimes = c.gained;
        daily->OnlineCanGainTimes = c.waiting;
        vexa->online = c.online;
        auto screen = Open<Game::UIVexaDaily>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(Shown("Online/BtnClaim"));
        EXPECT_EQ(Shown("Online/BtnClaim/TxtClaim"), c.caption);
        EXPECT_EQ(Shown("Online/BtnClaim/TxtTime"), !c.caption);
        if (!c.caption) {
            EXPECT_EQ(TimeText(), c.time);
        }
        EXPECT_NEAR(FillValue(), c.fill, 1e-4);
        screen->CloseSelf();
        // Gives the close time to finish before the next case opens the screen again.
        loop.RunFrames(2);
    }
}

TEST_F(UIVexaDailyTest, CountdownTicksAndStepLabelsAndAFullDay) {
    vexa->online = 100;
    Open<Game::UIVexaDaily>();
    // The step lengths in minutes: the first, 3m, is the 180 s from which the countdown below
    // runs.
    const char* kLabels[] = {"3m", "7m", "12m", "20m"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Find(std::string(kRoot) + "Online/AmzIcons/Step" + std::to_string(i) + "/Label")
                      ->GetComponent<::UI::Text>()
                      ->text(),
                  kLabels[i]);
    }
    vexa->online = 110;
    // One second of loop time is enough for the countdown to read the new value: 180 - 110 = 70 s,
    // or 01:10.
    loop.Advance(1000);
    EXPECT_EQ(TimeText(), "01:10");
    // Exactly 180 s already counts as reached, so the caption replaces the time.
    vexa->online = 180;
    loop.Advance(1000);
    EXPECT_TRUE(Shown("Online/BtnClaim/TxtClaim"));
    ui->CloseUI("UIVexaDaily", {});
    loop.RunFrames(2);

    // With all four steps taken nothing is left to claim: the button goes and the bar is full,
    // though 180 online seconds are still counted.
    Daily()->TodayGainOnlineTimes = 4;
    Open<Game::UIVexaDaily>();
    EXPECT_FALSE(Shown("Online/BtnClaim"));
    EXPECT_FLOAT_EQ(FillValue(), 1.f);
}

TEST_F(UIVexaDailyTest, ClaimPaysClearsClosesAndResetsTheBadge) {
    // Nothing waits: the claim does nothing.
    Open<Game::UIVexaDaily>();
    Click(std::string(kRoot) + "Online/BtnClaim");
    EXPECT_TRUE(ui->IsExistUI("UIVexaDaily", true));
    EXPECT_TRUE(trail->steps.empty());
    ui->CloseUI("UIVexaDaily", {});
    loop.RunFrames(2);

    Daily()->OnlineCanGainTimes = 1;
    // Raised to 1 first, so the 0 expected below must come from the claim and not from a badge
    // that was empty all along.
    redPoint->SetRedPointNum(redPoint->RedPointTable()->Daily(), 1);
    vexa->online = 200;
    Open<Game::UIVexaDaily>();
    Click(std::string(kRoot) + "Online/BtnClaim");
    // The whole trail is compared: one pay-out, then the clearing. A second pay-out or the reverse
    // order fails.
    EXPECT_EQ(trail->steps, (std::vector<std::string>{"Amazon:OnlineAM", "clear online"}));
    EXPECT_FALSE(ui->IsExistUI("UIVexaDaily", true));
    EXPECT_EQ(badge.num, 0);
    // The claim moves one from waiting to gained, and the change must already be saved.
    EXPECT_EQ(Stored()->TodayGainOnlineTimes, 1);
    EXPECT_EQ(Stored()->OnlineCanGainTimes, 0);
}

TEST_F(UIVexaDailyTest, SignPaysClosesAndMarksTheDay) {
    Open<Game::UIVexaDaily>();
    // The record holds no sign yet, so day 1 is today's cell and the other six cannot be signed.
    EXPECT_EQ(Cell(1)->Status(), ESignStaus::ESignToday);
    for (int day = 2; day <= 7; ++day) {
        EXPECT_EQ(Cell(day)->Status(), ESignStaus::ESignCannt) << day;
    }
    EXPECT_EQ(Find(std::string(kRoot) + "Items/Day3/Title")->GetComponent<::UI::Text>()->text(), "DAY3");

    Click(std::string(kRoot) + "Items/Day1/Btn");
    // There is no "clear online" entry: signing leaves the online time alone.
    EXPECT_EQ(trail->steps, (std::vector<std::string>{"PayPal:SignPP"}));
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"sound ui_pop_close"}));
    EXPECT_FALSE(ui->IsExistUI("UIVexaDaily", true));
    EXPECT_EQ(Stored()->SignCount, 1);

    // The same UTC day: signed and nothing more; the next day the second cell.
    Open<Game::UIVexaDaily>();
    EXPECT_EQ(Cell(1)->Status(), ESignStaus::ESignSuc);
    EXPECT_EQ(Cell(2)->Status(), ESignStaus::ESignCannt);
    EXPECT_TRUE(Find(std::string(kRoot) + "Items/Day1/IconSignIn")->activeInHierarchy());
    // Day 2 is not due yet, so the click adds no sign, and the test then closes the screen itself.
    Click(std::string(kRoot) + "Items/Day2/Btn");
    EXPECT_EQ(Stored()->SignCount, 1);
    ui->CloseUI("UIVexaDaily", {});
    loop.RunFrames(2);
    SetNow(kDay0 + 86400 + 3600);
    Open<Game::UIVexaDaily>();
    EXPECT_EQ(Cell(2)->Status(), ESignStaus::ESignToday);
}

TEST_F(UIVexaDailyTest, AfterTheSeventhSignEveryCellStaysSigned) {
    auto daily = Daily();
    // Six signs, the last one on the previous day, make day 7 the due cell without playing through
    // a week.
    daily->SignCount = 6;
    daily->LastSignTimeStamp = kDay0 - 86400;
    Open<Game::UIVexaDaily>();
    Click(std::string(kRoot) + "Items/Day7/Btn");
    EXPECT_EQ(Stored()->SignCount, 7);
    SetNow(kDay0 + 86400 + 3600);  // a new UTC day, before the redeem controller passes it
    Open<Game::UIVexaDaily>();
    // The count stays at 7, so the new day makes no cell due and the row does not go back to day
    // 1.
    for (int day = 1; day <= 7; ++day) {
        EXPECT_EQ(Cell(day)->Status(), ESignStaus::ESignSuc) << day;
    }
}

// The waiting step's icon as the shake moves it: above its rest height, and turned.
class ShakeTest : public UIVexaDailyTest {
protected:
    // The shake moves the icon inside the step, not the step itself. Steps count from 0, unlike
    // days.
    Scene::Transform& Icon(int step) {
        return Find(std::string(kRoot) + "Online/AmzIcons/Step" + std::to_string(step) + "/Icon")->transform();
    }
    // Heights above rest, in whole units, at the given times (ms from now, rising).
    std::vector<int> RiseAt(int step, std::vector<int> times) {
        const float rest = restY;
        std::vector<int> rises;
        int now = 0;
        for (int t : times) {
            // Times count from the call, so only the difference is advanced: 200, 600 and 850
            // become moves of 200, 400 and 250 ms.
            loop.Advance(t - now);
            now = t;
            rises.push_back(static_cast<int>(std::lround(Icon(step).localPosition().y - rest)));
        }
        return rises;
    }
    // RiseAt subtracts this, so a test must set it right after the first frame, before the hop has
    // lifted the icon noticeably.
    float restY = 0;
};

// One cycle takes 0.15 + 0.5 + 0.15 + 1 = 1.8 s. The samples at 200 and 600 ms fall in the turn,
// 850 comes just after the landing, 1750 late in the pause, and 2000 is 200 ms into the second
// cycle, when the icon is up again.
TEST_F(ShakeTest, AReachedStepHopsTurnsAndPausesThenStartsOver) {
    vexa->online = 180;  // the first step is reached: its countdown starts the hop at once
    ui->OpenUI<Game::UIVexaDaily>();
    loop.RunFrame();
    restY = Icon(0).localPosition().y;
    // Up 10 in 0.15 s, a 0.5 s turn up there, down in 0.15 s, still for 1 s, and again.
    EXPECT_EQ(RiseAt(0, {200, 600, 850, 1750, 2000}), (std::vector<int>{10, 10, 0, 0, 10}));
    bool turned = false;
    for (int t = 0; t < 4; ++t) {
        // The loop starts here 200 ms into the second cycle, whose turn lasts from 150 to 650 ms,
        // so the four samples stay inside it. One of them off zero is enough, since a swinging
        // icon may pass through zero at any single moment.
        loop.Advance(50);
        turned = turned || std::fabs(Icon(0).localEulerAngles().z) > 1.f;
    }
    EXPECT_TRUE(turned);
    for (int step = 1; step < 4; ++step) {
        EXPECT_FLOAT_EQ(Icon(step).localEulerAngles().z, 0.f) << step;
    }
}

TEST_F(ShakeTest, OpeningWhileARewardWaitsShakesItsIconTwiceAndNoOther) {
    auto daily = Daily();
    daily->TodayGainOnlineTimes = 1;  // step 0 claimed, step 1 waits
    daily->OnlineCanGainTimes = 1;
    std::vector<float> rests;
    ui->OpenUI<Game::UIVexaDaily>();
    loop.RunFrame();
    // Heights are kept per icon, so the ones that must not move can be compared with their own
    // start afterwards.
    for (int step = 0; step < 4; ++step) {
        rests.push_back(Icon(step).localPosition().y);
    }
    // A sequence is up from 0.15 to 0.65 s and down again by 0.8 s. At 900 ms the first has landed
    // and the second has not begun; at 1250 ms the second is 250 ms in, while the first pauses
    // until 1800 ms.
    restY = rests[1];
    // One hop from the countdown at once, a second one from the screen's start 1 s later, while the
    // first is resting: only the second sequence can lift it at 1.25 s.
    EXPECT_EQ(RiseAt(1, {250, 900, 1250}), (std::vector<int>{10, 0, 10}));
    for (int step : {0, 2, 3}) {  // claimed, and not yet claimable
        EXPECT_FLOAT_EQ(Icon(step).localPosition().y, rests[static_cast<size_t>(step)]) << step;
        EXPECT_FLOAT_EQ(Icon(step).localEulerAngles().z, 0.f) << step;
    }
}

// A day cell that waits for a rewarded ad: the screen never makes one, the cell still serves it.
class AdCellTest : public UIVexaDailyTest {
protected:
    void SetUp() override {
        Open<Game::UIVexaDaily>();
        // Replaces what the screen set for day 1: the cell now needs an ad, and its handler only
        // notes the day, so a sign is seen in signs alone. This must follow Open, since the cell
        // is looked up in the open screen.
        Cell(1)->Set(Game::EDailyType::EPP, 1, ESignStaus::ESignFail, [this](Game::ItemSign& cell) {
            signs.push_back(cell.dayNo());
        });
    }
    void RaiseAd(const char* placement, Norvik::SDK::AD::ADStatus status) {
        // The answer goes out as an event straight from the test, so placement and status can be
        // chosen freely for an ask made earlier.
        events->Call<Norvik::SDK::AD::ADEvent>(
            std::any(Norvik::SDK::AD::ADEvent(placement, placement, {}, status, std::nullopt)));
    }
    std::vector<int> signs;
};

TEST_F(AdCellTest, OnlyACompletedDailyAdAfterTheCellsOwnAskSignsIt) {
    using Norvik::SDK::AD::ADStatus;
    struct Case {
        const char* placement;
        ADStatus status;
        bool signs;
    };
    const Case kCases[] = {
        {"Ad_Daily", ADStatus::GIVEN, true},
        {"Ad_Spin", ADStatus::GIVEN, false},
        {"Ad_Daily", ADStatus::CLOSE, false},
        {"Ad_Daily", ADStatus::FAIL, false},
    };
    EXPECT_TRUE(Shown("Items/Day1/IconAd"));
    RaiseAd("Ad_Daily", ADStatus::GIVEN);  // nobody asked yet
    EXPECT_TRUE(signs.empty());
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.placement << " status " << static_cast<int>(c.status));
        signs.clear();
        // The first case leaves the cell signed, so it is put back to needing an ad before the
        // next click.
        Cell(1)->Staus(ESignStaus::ESignFail);
        // Emptied so that the comparisons after the click see this case's ask alone.
        ad->asked.clear();
        ad->coupons.clear();
        Click(std::string(kRoot) + "Items/Day1/Btn");
        EXPECT_EQ(ad->asked, std::vector<std::string>{"Ad_Daily"});
        EXPECT_EQ(ad->coupons, std::vector<bool>{false});
        // An answer for another placement also ends the wait: after Ad_Spin, the completed
        // Ad_Daily that follows finds nothing waiting and signs stays empty. In the first case the
        // second answer must not add another 1.
        RaiseAd(c.placement, c.status);
        // Any answer ends the wait: a later completed ad does not sign.
        RaiseAd("Ad_Daily", ADStatus::GIVEN);
        EXPECT_EQ(signs, c.signs ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(Cell(1)->Status(), c.signs ? ESignStaus::ESignSuc : ESignStaus::ESignFail);
        EXPECT_EQ(Shown("Items/Day1/IconSignIn"), c.signs);
        EXPECT_EQ(Shown("Items/Day1/IconAd"), !c.signs);
    }
}

TEST_F(AdCellTest, NoAdReadyAnswersWithTheTipAndAsksNothing) {
    // Declared before the subscription, so it outlives the handler that writes to it.
    std::vector<std::string> tips;
    Core::Subscription tipSub = events->Register<Game::Events::EventTipMessage>([&tips](const std::any& p) {
        tips.push_back(std::any_cast<Game::Events::EventTipMessage>(p).Message);
    });
    ad->ready = false;
    Click(std::string(kRoot) + "Items/Day1/Btn");
    EXPECT_EQ(tips, std::vector<std::string>{"NO ADS"});
    EXPECT_TRUE(ad->asked.empty());
    // A refused click starts no wait, so even a completed ad afterwards signs nothing.
    RaiseAd("Ad_Daily", Norvik::SDK::AD::ADStatus::GIVEN);
    EXPECT_TRUE(signs.empty());
}

}  // namespace
