/*
 * Opens the UINoviceTask screen over a scripted task service and reads the result from the scene's
 * nodes. A test sets the public fields of ScriptedTask first and then calls Open, because the
 * screen takes its state from the service as it opens; a later change of the cash-out state is
 * announced with an ETask event. Rows come from the real task table, so expected counts and
 * targets are asked from the service and not written as numbers.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "features/daily/DailyTypes.h"
#include "features/task/TaskMarquee.h"
#include "features/task/TaskTypes.h"
#include "features/task/UINoviceTask.h"
#include "game/config/ConfigController.h"
#include "game/data/Tables.h"
#include "game/event/ETask.h"
#include "game/stage/BoardFakes.h"
#include "game/ui/ScreenFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameDataFolder.h"

namespace {

constexpr const char* kRoot = "UIRoot/UINoviceTask/Panel/";

// The task service as the screen sees it: the real table's rows, counts and a reward state the test sets.
class ScriptedTask : public BoardTest::NullTask {
public:
    // Keeps the config and not its tables, because the fixture makes this object before the config
    // has started.
    explicit ScriptedTask(std::shared_ptr<Game::ConfigController> config) : config_(std::move(config)) {}
    std::shared_ptr<Game::TaskEntity> GetTaskEntity() const override { return entity; }
    std::vector<cfg::Game::VexaTask> GetTasks(int dayIndex) const override {
        std::vector<cfg::Game::VexaTask> rows;
        for (const auto& row : config_->Tables()->TbTask().DataList()) {
            // The index counts from 0 and DayNo from 1, so GetTasks(3) gives the rows of day 4.
            if (row.DayNo() == dayIndex + 1) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    int GetDayIndex() const override { return entity->DayIndex; }
    int GetRecordNum(int id) const override {
        auto it = entity->TaskRecord.find(id);
        // An id without a record counts as 0, and find adds no entry for it.
        return it == entity->TaskRecord.end() ? 0 : it->second;
    }
    std::string GetRewardStr() const override { return entity->Round > 0 ? "$5000" : "$1000"; }
    bool IsCashOutThisRound() const override { return cashOut; }
    void Redeem() override { ++redeems; }

    // Handed out as the same shared object, so a test can change it while the screen is open.
    std::shared_ptr<Game::TaskEntity> entity = std::make_shared<Game::TaskEntity>();
    bool cashOut = false;
    int redeems = 0;

private:
    std::shared_ptr<Game::ConfigController> config_;
};

// GameDataFolder is the first base, so it is set up before the screen fixture and the config
// member, and torn down after them.
class UINoviceTaskTest : protected TestSupport::GameDataFolder, public UiTest::ScreenFixture {
protected:
    UINoviceTaskTest() {
        Game::RegisterDailyTypes();
        Game::RegisterTaskTypes();
        // Has to be done before a test opens the screen or calls GetTasks, which reads the tables.
        EXPECT_TRUE(Async::Start(config->Start()).IsDone());
        services.Instance<Game::ITask>(task);
        services.Instance<App::VirtualFileSystem>(std::make_shared<App::VirtualFileSystem>());
    }
    bool Shown(const std::string& path) {
        Scene::Transform* t = Find("UIRoot/UINoviceTask/Panel")->transform().Find(path);
        // False for a node that does not exist as well as for one hidden by itself or by a parent.
        return t != nullptr && t->gameObject().activeInHierarchy();
    }
    bool Interactable(const std::string& path) {
        return Find(kRoot + path)->GetComponent<::UI::Button>()->interactable();
    }
    // A tab's rows, shown or not.
    Scene::Transform* Tasks(int tab) {
        // Tabs count from 1, unlike the day index.
        return Find("UIRoot/UINoviceTask/Panel")->transform().Find("Tasks" + std::to_string(tab));
    }
    int Rows(int tab) { return Tasks(tab)->childCount(); }
    std::string RowNum(int tab, int row) {
        return Tasks(tab)->GetChild(row)->Find("Num")->gameObject().GetComponent<::UI::Text>()->text();
    }

    std::shared_ptr<Game::ConfigController> config =
        std::make_shared<Game::ConfigController>(std::make_shared<App::VirtualFileSystem>());
    // Declared after config because its initialiser uses it, and members are built in the order of
    // declaration.
    std::shared_ptr<ScriptedTask> task = std::make_shared<ScriptedTask>(config);
};

TEST_F(UINoviceTaskTest, SecondDayOfTheSecondRoundShowsItsTabAndTheRoundsRows) {
    // DayIndex 4 is the second day of Round 1 (4 - 3 = 1, counted from 0), so the first two tabs
    // can be used, the second is selected and the third is still locked.
    task->entity->DayIndex = 4;
    task->entity->Round = 1;
    Open<Game::UINoviceTask>();
    EXPECT_TRUE(Interactable("Tabs/Day1"));
    EXPECT_TRUE(Interactable("Tabs/Day2"));
    EXPECT_FALSE(Interactable("Tabs/Day3"));
    EXPECT_FALSE(Shown("Tasks1"));
    EXPECT_TRUE(Shown("Tasks2"));
    EXPECT_FALSE(Shown("Tasks3"));
    EXPECT_TRUE(Shown("Tabs/Day2/Selected"));
    EXPECT_FALSE(Shown("Tabs/Day1/Selected"));
    for (int t = 0; t < 3; ++t) {
        // Tabs 1 to 3 hold the day indexes 3 to 5 here, which are the table's days 4 to 6.
        EXPECT_EQ(Rows(t + 1), static_cast<int>(task->GetTasks(3 + t).size())) << t;
    }
    EXPECT_EQ(Find(std::string(kRoot) + "TxtRewards")->GetComponent<::UI::Text>()->text(), "$5000");

    // A day already passed can still be looked at.
    Click(std::string(kRoot) + "Tabs/Day1");
    EXPECT_TRUE(Shown("Tasks1"));
    EXPECT_TRUE(Shown("Tabs/Day1/Selected"));
}

TEST_F(UINoviceTaskTest, RowsCapTheCountAtTheTarget) {
    const auto rows = task->GetTasks(0);
    // An ASSERT, because both rows are indexed below.
    ASSERT_GE(rows.size(), 2u);
    // The first row goes 5 over its target and must read target/target; the second stays one short
    // and must show its true count.
    task->entity->TaskRecord[rows[0].Id()] = rows[0].Target() + 5;
    task->entity->TaskRecord[rows[1].Id()] = rows[1].Target() - 1;
    Open<Game::UINoviceTask>();
    const std::string target0 = std::to_string(rows[0].Target());
    EXPECT_EQ(RowNum(1, 0), target0 + "/" + target0);
    EXPECT_EQ(RowNum(1, 1), std::to_string(rows[1].Target() - 1) + "/" + std::to_string(rows[1].Target()));
    // Select is the mark of a row that reached its target, and Unselect gives way to it.
    Scene::Transform* done = Tasks(1)->GetChild(0);
    EXPECT_TRUE(done->Find("Select")->gameObject().activeSelf());
    EXPECT_FALSE(done->Find("Unselect")->gameObject().activeSelf());
    Scene::Transform* open = Tasks(1)->GetChild(1);
    EXPECT_FALSE(open->Find("Select")->gameObject().activeSelf());
    EXPECT_EQ(Find(std::string(kRoot) + "TxtRewards")->GetComponent<::UI::Text>()->text(), "$1000");
}

TEST_F(UINoviceTaskTest, WithdrawFollowsTheTaskEventAndTheTakenReward) {
    Open<Game::UINoviceTask>();
    EXPECT_FALSE(Interactable("BtnWithdraw"));
    task->cashOut = true;
    // The event makes the screen read the state again, so the flag has to be set before the call.
    events->Call<Game::ETask>(std::any(Game::ETask{}));
    EXPECT_TRUE(Interactable("BtnWithdraw"));
    Click(std::string(kRoot) + "BtnWithdraw");
    EXPECT_EQ(task->redeems, 1);

    task->entity->GainReward = true;  // enabled, but the reward was taken
    // No event was raised since the reward was taken, so the button still looks usable. The click
    // itself has to look at GainReward, and the count of redeems stays at 1.
    Click(std::string(kRoot) + "BtnWithdraw");
    EXPECT_EQ(task->redeems, 1);
    task->cashOut = false;
    events->Call<Game::ETask>(std::any(Game::ETask{}));
    EXPECT_FALSE(Interactable("BtnWithdraw"));
}

TEST_F(UINoviceTaskTest, TickerStandsFirstThenSlidesEachMessageIn) {
    Open<Game::UINoviceTask>();
    Scene::GameObject* text = Find(std::string(kRoot) + "Marquee/Text");
    auto* rect = text->rectTransform();
    // Accepts any of the known messages, so the test does not depend on which one comes up first.
    auto isMessage = [&] {
        for (const char* id : Game::TaskMarquee::Ids) {
            if (text->GetComponent<::UI::Text>()->text() == Game::TaskMarquee::Text(id)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(isMessage());
    EXPECT_EQ(Game::TaskMarquee::Text("1501130"),
              "congratulations!<color=#FF0000>1501130</color> withdraws <color=#00FF04>$1000</color>");
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.f);
    loop.Advance(9000);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.f);  // holds 10 s
    // Now at 11.5 s, past the 10 s hold and into the slide.
    loop.Advance(2500);
    EXPECT_LT(rect->anchoredPosition().x, 0.f);  // leaving to the left
    // At 13.5 s x has gone from below 0 to above it: the text was moved across to the right side
    // and is coming back to 0.
    loop.Advance(2000);
    EXPECT_GT(rect->anchoredPosition().x, 0.f);  // the next one enters from the right
    EXPECT_TRUE(isMessage());
}

}  // namespace
