#include <gtest/gtest.h>

#include "support/GameDataFolder.h"

#include <filesystem>
#include <memory>

#include "features/task/TaskController.h"
#include "framework/event/EventManager.h"
#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistManager.h"
#include "game/config/ConfigController.h"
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
constexpr int64_t kDay0 = 1700006400;  // a UTC midnight

class TaskControllerTest : public ::testing::Test, protected TestSupport::GameDataFolder {
protected:
    TaskControllerTest() {
        SetDay(0);
        config_ = std::make_shared<Game::ConfigController>(std::make_shared<App::VirtualFileSystem>());
        auto start = Async::Start(config_->Start());
        EXPECT_TRUE(start.IsDone());
        persist_ = std::make_shared<Norvik::Extra::Persist::PersistManager>();
    }
    static void SetDay(int64_t day, int64_t secondsIntoDay = 3600) {
        SetNow(kDay0 + day * kDay + secondsIntoDay);
    }

    // A controller as a new start of the app makes it: a fresh entity store over the same files.
    std::shared_ptr<TaskController> StartController() {
        App::Container services;
        services.Instance<Game::IConfig>(config_);
        services.Instance<Norvik::Extra::Persist::IEntity>(
            std::make_shared<Norvik::Extra::Persist::EntityManager>(persist_));
        services.Instance<Norvik::Extra::Event::IEvent>(
            std::make_shared<Norvik::Extra::Event::EventManager>(bus_));
        auto task = std::make_shared<TaskController>();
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
        ADD_FAILURE() << "no task row for day " << dayNo;
        return 0;
    }

    Core::LogCapture log_;
    Loop::MainLoop loop_{Loop::ClockMode::Virtual};
    std::shared_ptr<Game::ConfigController> config_;
    std::shared_ptr<Norvik::Extra::Persist::PersistManager> persist_;
    std::shared_ptr<App::EventBus> bus_ = std::make_shared<App::EventBus>();
};

TEST_F(TaskControllerTest, DayCheckMovesAtMostOneDayAndOpensOneSecondRound) {
    struct Step {
        int64_t day;  // days after the first start
        int dayIndex;
        int round;
        int64_t disappearDay;
    };
    constexpr Step kSteps[] = {
        {0, 0, 0, 3},                // first start: the first round's window of three days
        {0, 0, 0, 3},                // a second start on the same day
        {2, 1, 0, 3},                // two days later: still only one day on
        {3, 2, 1, 6},                // the window ended: the second round opens, and the day moves on
        {4, 3, 1, 6}, {6, 3, 1, 6},  // the second window ended: no third round, and no more days
        {9, 3, 1, 6},
    };
    for (const Step& s : kSteps) {
        SetDay(s.day);
        auto task = StartController();
        const Game::TaskEntity& e = *task->GetTaskEntity();
        EXPECT_EQ(e.DayIndex, s.dayIndex) << "day " << s.day;
        EXPECT_EQ(task->GetDayIndex(), s.dayIndex) << "day " << s.day;
        EXPECT_EQ(e.Round, s.round) << "day " << s.day;
        EXPECT_EQ(e.DisappearTicks, kDay0 + s.disappearDay * kDay) << "day " << s.day;
        EXPECT_EQ(e.LastTaskTicks, kDay0 + s.day * kDay) << "day " << s.day;
    }
}

TEST_F(TaskControllerTest, ProgressIsCountedForTheCurrentDayAndSaved) {
    App::EventSpy spy(*bus_);
    auto task = StartController();
    EXPECT_EQ(spy.Count(Game::ETask::EventName), 1);  // the day check

    task->AddTask(TaskType::ClearBlock, 3);
    task->AddTask(TaskType::ClearBlock, 4);
    EXPECT_EQ(task->GetRecordNum(RowId(1, TaskType::ClearBlock)), 7);
    EXPECT_EQ(spy.Count(Game::ETask::EventName), 3);

    task->FillTask(task->GetDayIndex());
    for (const auto& row : task->GetTasks(0)) {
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
    task->NextDay();
    EXPECT_EQ(task->GetDayIndex(), 1);
    EXPECT_EQ(spy.Count(Game::ETask::EventName), 2);
}

}  // namespace
