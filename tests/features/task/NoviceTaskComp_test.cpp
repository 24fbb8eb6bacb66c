/*
 * Checks the HUD's task widget: its day label, reward text and one slider per task of the day.
 * Tests write the task entity first and then reopen the HUD, because the widget takes its state
 * from the entity when it starts. After that, changes reach it through the ETask event. Results
 * are read from the scene by path.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CollectBoot.h"
#include "HudProbe.h"
#include "game/data/TaskEntity.h"
#include "game/event/ETask.h"
#include "game/interfaces/ITask.h"

namespace {

using CollectTest::CollectBoot;

constexpr const char* kWidget = "GameUI/UIVexaBtnGroup/BtnTask";

class TaskWidgetTest : public CollectBoot {
protected:
    std::shared_ptr<Game::ITask> Tasks() { return Service<Game::ITask>(); }
    // A new HUD whose widget starts on this task day, with these counts.
    void StartOn(int dayIndex, int round, const std::map<int32_t, int32_t>& counts) {
        // The entity is the service's own object, so these writes are what the new widget reads;
        // they must come before the HUD is reopened.
        auto entity = Tasks()->GetTaskEntity();
        entity->DayIndex = dayIndex;
        entity->Round = round;
        entity->TaskRecord = counts;
        ASSERT_TRUE(HudTest::ReopenHud(boot_->core()->Services()));
        world_->loop.Advance(200);  // start, and the 0.1 s fill
    }
    std::string Text(const char* child) {
        // A missing text gives a marker instead of an empty string, so it cannot pass for an empty
        // label.
        return CollectTest::TextAt(std::string(kWidget) + "/" + child).value_or("<none>");
    }
};

TEST_F(TaskWidgetTest, OneSliderPerTaskOfTheDayFilledOnlyOnceReached) {
    BootGame();
    const std::vector<cfg::Game::VexaTask> rows = Tasks()->GetTasks(1);
    // The lines below index the first two rows, so a shorter table must stop the test here.
    ASSERT_GE(rows.size(), 2u) << "the shipped table has two or more tasks on task day 1";
    // The first one reached (above its target), the second one short by one.
    StartOn(1, 0, {{rows[0].Id(), rows[0].Target() + 5}, {rows[1].Id(), rows[1].Target() - 1}});
    // The label is one above the zero-based day index.
    EXPECT_EQ(Text("TxtDay"), "Day2");
    EXPECT_EQ(Text("TxtNum"), "<sprite=10><sprite=1><sprite=0><sprite=0><sprite=0>");
    EXPECT_EQ(Text("TxtNumOutline"), Text("TxtNum"));
    const std::vector<HudTest::SliderView> sliders = HudTest::TaskSliders();
    ASSERT_EQ(sliders.size(), rows.size());
    EXPECT_FLOAT_EQ(sliders[0].value, 1.f);
    EXPECT_TRUE(sliders[0].done);
    // The second task is one short and any further ones have no record; all of them must stay at
    // 0.
    for (size_t i = 1; i < sliders.size(); ++i) {
        EXPECT_FLOAT_EQ(sliders[i].value, 0.f) << "no partial progress: " << i;
        EXPECT_FALSE(sliders[i].done) << i;
    }

    // Progress refreshes on ETask.
    Tasks()->FillTask(1);
    // Time for the fill animation to run to its end.
    world_->loop.Advance(200);
    for (const HudTest::SliderView& slider : HudTest::TaskSliders()) {
        EXPECT_FLOAT_EQ(slider.value, 1.f);
        EXPECT_TRUE(slider.done);
    }
}

TEST_F(TaskWidgetTest, TheDayLabelCountsOneToThreeInBothRounds) {
    BootGame();
    // Day indexes run on across the rounds while the label starts again: index 3 in round 1 is
    // Day1 and 5 is Day3. The reward text differs by round only in its third sprite, 0 or 5.
    const struct {
        int dayIndex, round;
        const char* label;
        const char* reward;
    } cases[] = {{0, 0, "Day1", "<sprite=10><sprite=1><sprite=0><sprite=0><sprite=0>"},
                 {2, 0, "Day3", "<sprite=10><sprite=1><sprite=0><sprite=0><sprite=0>"},
                 {3, 1, "Day1", "<sprite=10><sprite=5><sprite=0><sprite=0><sprite=0>"},
                 {5, 1, "Day3", "<sprite=10><sprite=5><sprite=0><sprite=0><sprite=0>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dayIndex);
        StartOn(c.dayIndex, c.round, {});
        EXPECT_EQ(Text("TxtDay"), c.label);
        EXPECT_EQ(Text("TxtNum"), c.reward);
        EXPECT_EQ(HudTest::TaskSliders().size(), Tasks()->GetTasks(c.dayIndex).size());
    }
}

TEST_F(TaskWidgetTest, TheWidgetGoesOnceTheRoundsWindowHasPassed) {
    BootGame();
    // Without this check the test would also pass if the widget had never been shown.
    ASSERT_TRUE(CollectTest::ActiveAt(kWidget));
    // A tick count of 1 lies far in the past, so the round's window counts as over.
    Tasks()->GetTaskEntity()->DisappearTicks = 1;
    // The widget looks at the window when the event arrives; it is gone as soon as the call
    // returns, with no frame run.
    boot_->core()->Events().Call(Game::ETask::EventName, "default", Game::ETask{});
    EXPECT_FALSE(CollectTest::ActiveAt(kWidget));
}

}  // namespace
