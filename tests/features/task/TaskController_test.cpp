/*
 * Runs TaskController against the loaded configuration tables, a persisted TaskEntity and a UI
 * that only records what it was asked to open. StartController wires a new container and entity
 * store over one shared PersistManager, so a second call within a test acts as a restart that
 * reads what the earlier controller saved. The clock has to be set with SetDay before a start,
 * because the day check runs during the start. The tests then compare the entity, the controller's
 * answers, the recorded screens and the number of ETask events.
 */
#include <gtest/gtest.h>

#include "support/GameDataFolder.h"

#include <filesystem>
#include <memory>

#include "features/task/TaskController.h"
#include "framework/event/EventManager.h"
#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistManager.h"
#include "framework/ui/UIManager.h"
#include "game/config/ConfigController.h"
#include "game/consts/GameConst.h"
#include "game/data/ShopEntity.h"
#include "game/event/ETask.h"
#include "platform/app/Container.h"
#include "platform/app/EventSpy.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Preferences.h"
#include "platform/loop/MainLoop.h"

namespace {

using cfg::Game::TaskType;
using Game::TaskController;

constexpr int64_t kDay = 86400;
// A whole multiple of kDay (19676 days), so expected ticks written as kDay0 plus whole days also
// fall on midnights.
constexpr int64_t kDay0 = 1700006400;  // a UTC midnight

// Records the screens asked for instead of opening them.
class RecordingUI : public Norvik::Extra::UI::UIManager {
public:
    using UIManager::OpenUI;
    // Overriding one overload hides the base's others by name, hence the using line above. The
    // base is not called and no screen is built; the answer is 1 for every request.
    int OpenUI(const std::string& name, Norvik::Extra::UI::BehaviourPtr, bool, Core::Color, bool,
               const Norvik::Extra::UI::Args& args) override {
        opened.push_back({name, args});
        return 1;
    }
    std::vector<std::pair<std::string, Norvik::Extra::UI::Args>> opened;
};

class TaskControllerTest : public ::testing::Test, protected TestSupport::GameDataFolder {
protected:
    TaskControllerTest() {
        // The clock is set before anything else is built, so the set-up does not depend on the
        // real date.
        SetDay(0);
        config_ = std::make_shared<Game::ConfigController>(std::make_shared<App::VirtualFileSystem>());
        auto start = Async::Start(config_->Start());
        // No loop turn is run here, so a start that had to wait would fail this check.
        EXPECT_TRUE(start.IsDone());
        persist_ = std::make_shared<Norvik::Extra::Persist::PersistManager>();
    }
    // The default is 01:00 of the day: SetDay(2) gives kDay0 + 172800 + 3600. The tests expect
    // stored ticks at midnight, so the extra hour shows that the time of day is dropped.
    static void SetDay(int64_t day, int64_t secondsIntoDay = 3600) {
        SetNow(kDay0 + day * kDay + secondsIntoDay);
    }

    // A controller as a new start of the app makes it: a fresh entity store over the same files.
    std::shared_ptr<TaskController> StartController() {
        App::Container services;
        services.Instance<Game::IConfig>(config_);
        // Replaces the store of the previous start. State can pass from one start to the next only
        // through what was saved, and entities fetched from entities_ belong to the latest start.
        entities_ = std::make_shared<Norvik::Extra::Persist::EntityManager>(persist_);
        services.Instance<Norvik::Extra::Persist::IEntity>(entities_);
        services.Instance<Norvik::Extra::UI::IUI>(ui_);
        services.Instance<Norvik::Extra::Event::IEvent>(
            std::make_shared<Norvik::Extra::Event::EventManager>(bus_));
        auto task = std::make_shared<TaskController>();
        // Inject comes first, so that the services are in place when Awake and Start run the day
        // check.
        task->Inject(services);
        task->Awake();
        auto start = Async::Start(task->Start());
        EXPECT_TRUE(start.IsDone());
        return task;
    }

    // The id of the first row of that 1-based day and type.
    int RowId(int dayNo, TaskType type) const {
        for (const auto& row : config_->Tables()->TbTask().DataList()) {
            if (row.DayNo() == dayNo && row.Type() == type) {
                return row.Id();
            }
        }
        // The failure is recorded without stopping the test, and the 0 only gives the caller
        // something to go on with.
        ADD_FAILURE() << "no task row for day " << dayNo;
        return 0;
    }

    // Every task of that round's three days at its target.
    void ReachRound(Game::TaskEntity& e, int round) const {
        for (const auto& row : config_->Tables()->TbTask().DataList()) {
            // DayNo counts from 1, so round 0 covers days 1 to 3 and round 1 covers days 4 to 6.
            if (row.DayNo() > round * 3 && row.DayNo() <= round * 3 + 3) {
                e.TaskRecord[row.Id()] = row.Target();
            }
        }
    }

    Core::LogCapture log_;
    // Built before the constructor body starts the config, and destroyed after the services
    // declared below it, since members go in reverse order.
    Loop::MainLoop loop_{Loop::ClockMode::Virtual};
    std::shared_ptr<Game::ConfigController> config_;
    std::shared_ptr<Norvik::Extra::Persist::PersistManager> persist_;
    std::shared_ptr<App::EventBus> bus_ = std::make_shared<App::EventBus>();
    std::shared_ptr<Norvik::Extra::Persist::EntityManager> entities_;
    std::shared_ptr<RecordingUI> ui_ = std::make_shared<RecordingUI>();
};

TEST_F(TaskControllerTest, DayCheckMovesAtMostOneDayAndOpensOneSecondRound) {
    struct Step {
        int64_t day;  // days after the first start
        int dayIndex;
        int round;
        // The midnight that ends the round's window, in days from the first start. A round opened
        // on day 3 ends at 6, one opened on day 4 ends at 7.
        int64_t disappearDay;
        bool disappear;  // TaskDisappear at that start
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // A new round sets DayIndex to 3 whatever it was: from 1 in the first case, from 0 in the
    // second, from 2 in the third. Otherwise a start on a later day adds one at most, as with the
    // step from day 0 to day 2, which gives 1.
    const Case kCases[] = {
        {"two start days in the first round",
         {
             {0, 0, 0, 3, false},  // first start: the first round's window of three days
             {0, 0, 0, 3, false},  // a second start on the same day
             {2, 1, 0, 3, false},  // two days later: still only one day on
             {3, 3, 1, 6, false},  // the second round opens on its own first task day
             {4, 4, 1, 6, false},
             {6, 4, 1, 6, true},  // the second window ended: no third round, and no more days
             {9, 4, 1, 6, true},
         }},
        {"one start day in the first round", {{0, 0, 0, 3, false}, {4, 3, 1, 7, false}, {5, 4, 1, 7, false}}},
        {"every day of the first round",
         {{0, 0, 0, 3, false}, {1, 1, 0, 3, false}, {2, 2, 0, 3, false}, {3, 3, 1, 6, false}}},
    };
    for (const Case& c : kCases) {
        std::filesystem::remove(dir() / "TaskEntity_1");  // each case from a first start
        for (const Step& s : c.steps) {
            SetDay(s.day);
            // A new controller at each step means that the step builds on what the previous one
            // saved, not on an object kept in memory.
            auto task = StartController();
            const Game::TaskEntity& e = *task->GetTaskEntity();
            SCOPED_TRACE(::testing::Message() << c.name << ", day " << s.day);
            EXPECT_EQ(e.DayIndex, s.dayIndex);
            EXPECT_EQ(task->GetDayIndex(), s.dayIndex);
            EXPECT_EQ(e.Round, s.round);
            EXPECT_EQ(e.DisappearTicks, kDay0 + s.disappearDay * kDay);
            // LastTaskTicks moves to the start day even when DayIndex stays, as on days 6 and 9 of
            // the first case.
            EXPECT_EQ(e.LastTaskTicks, kDay0 + s.day * kDay);
            EXPECT_EQ(task->TaskDisappear(), s.disappear);
        }
    }
}

TEST_F(TaskControllerTest, RewardStateFollowsProgressTheTakenFlagAndTheOrder) {
    struct Case {
        bool reached;
        bool gainReward;
        bool ordered;  // the shop holds the round's reward order
        bool canRedeem;
        bool cashOut;
        bool disappear;
    };
    // The rows follow three rules. CanRedeem needs the progress and a reward not yet taken.
    // IsCashOutThisRound needs the progress and no order in the shop, whatever the taken flag
    // says. TaskDisappear needs the reward taken and no cash-out left: the fifth row has it taken
    // but no order, so the tasks stay. The clock stays on day 0, inside the window, so the
    // window's end plays no part.
    constexpr Case kCases[] = {
        {false, false, false, false, false, false}, {true, false, false, true, true, false},
        {true, false, true, true, false, false},    {true, true, true, false, false, true},
        {true, true, false, false, true, false},    {false, true, false, false, false, true},
    };
    auto task = StartController();
    Game::TaskEntity& e = *task->GetTaskEntity();
    // Fetched after StartController, which replaces entities_; an entity from an older store would
    // not be the one the controller reads.
    auto shop = entities_->Get<Game::ShopEntity>();
    const auto& item = Game::GameConst::VexaItem_TaskReward1000;
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "reached " << c.reached << ", taken " << c.gainReward
                                          << ", ordered " << c.ordered);
        e.TaskRecord.clear();
        if (c.reached) {
            ReachRound(e, 0);
        }
        e.GainReward = c.gainReward;
        // The cases share one shop, so the order of the row before has to go first.
        shop->RemoveRedeem(item.currency, item.name);
        if (c.ordered) {
            auto order = std::make_shared<Game::RedeemData>();
            order->ItemName = item.name;
            order->ExchangeTicksCondi = kDay0 + kDay;
            shop->AddRedeem(item.currency, order);
        }
        EXPECT_EQ(task->CanRedeem(), c.canRedeem);
        EXPECT_EQ(task->IsCashOutThisRound(), c.cashOut);
        EXPECT_EQ(task->TaskDisappear(), c.disappear);
    }

    // The second round asks for its own three days: the first round's progress does not count.
    e.TaskRecord.clear();
    e.GainReward = false;
    ReachRound(e, 0);
    e.Round = 1;
    EXPECT_FALSE(task->CanRedeem());
    ReachRound(e, 1);
    EXPECT_TRUE(task->CanRedeem());
    EXPECT_TRUE(task->IsCashOutThisRound());
}

TEST_F(TaskControllerTest, EachRoundOffersItsOwnRewardItem) {
    struct Case {
        int round;
        const char* text;
        const VexaNS::VexaItem* item;
    };
    const Case kCases[] = {{0, "$1000", &Game::GameConst::VexaItem_TaskReward1000},
                           {1, "$5000", &Game::GameConst::VexaItem_TaskReward5000}};
    auto task = StartController();
    for (const Case& c : kCases) {
        task->GetTaskEntity()->Round = c.round;
        EXPECT_EQ(task->GetRewardStr(), c.text);
        ui_->opened.clear();
        // No progress has been recorded, yet the screen opens: Redeem leaves the question of
        // CanRedeem to its caller.
        task->Redeem();
        // An ASSERT, because the lines below index into the list.
        ASSERT_EQ(ui_->opened.size(), 1u);
        EXPECT_EQ(ui_->opened[0].first, "UIVexaPPCashout");
        ASSERT_EQ(ui_->opened[0].second.size(), 1u);
        // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
        // argument shows up as a failed check.
        const auto* item = std::any_cast<VexaNS::VexaItem>(&ui_->opened[0].second[0]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name, c.item->name);
        EXPECT_EQ(item->value, c.item->value);
    }
}

TEST_F(TaskControllerTest, RedeemSuccessIsSavedAndRaised) {
    auto task = StartController();
    // Attached after the start, so the day check's event is not counted.
    App::EventSpy spy(*bus_);
    task->RedeemSuccess();
    EXPECT_EQ(spy.Count(Game::ETask::EventName), 1);
    // The second start reads through a new store, so the flag is there only if RedeemSuccess saved
    // it.
    EXPECT_TRUE(StartController()->GetTaskEntity()->GainReward);
}

TEST_F(TaskControllerTest, ProgressIsCountedForTheCurrentDayAndSaved) {
    // Attached before the start this time, to count the day check's event as well.
    App::EventSpy spy(*bus_);
    auto task = StartController();
    EXPECT_EQ(spy.Count(Game::ETask::EventName), 1);  // the day check

    task->AddTask(TaskType::ClearBlock, 3);
    task->AddTask(TaskType::ClearBlock, 4);
    EXPECT_EQ(task->GetRecordNum(RowId(1, TaskType::ClearBlock)), 7);
    // One event from the start and one from each AddTask.
    EXPECT_EQ(spy.Count(Game::ETask::EventName), 3);

    task->FillTask(task->GetDayIndex());
    for (const auto& row : task->GetTasks(0)) {
        // FillTask adds a whole target to the count instead of raising it to the target, so
        // ClearBlock ends at 7 plus its target. The stored count is not capped.
        const int before = row.Type() == TaskType::ClearBlock ? 7 : 0;
        EXPECT_EQ(task->GetRecordNum(row.Id()), before + row.Target()) << row.Id();
    }
    // Tomorrow's tasks are untouched, and the progress survives a restart.
    EXPECT_EQ(task->GetRecordNum(RowId(2, TaskType::ClearBlock)), 0);
    auto again = StartController();
    EXPECT_EQ(again->GetRecordNum(RowId(1, TaskType::ClearBlock)),
              task->GetRecordNum(RowId(1, TaskType::ClearBlock)));
}

TEST_F(TaskControllerTest, TestDayChangeRaisesTheEventTwice) {
    auto task = StartController();
    App::EventSpy spy(*bus_);
    SetDay(1);
    // The spy came after the start, so both events counted below belong to this call.
    task->NextDay();
    EXPECT_EQ(task->GetDayIndex(), 1);
    EXPECT_EQ(spy.Count(Game::ETask::EventName), 2);
}

}  // namespace
