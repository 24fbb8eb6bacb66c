/*
 * Checks that the test panel opens only when the loaded configuration has TestMode set, and that
 * its two buttons reach the services behind them. Fake services record the calls the panel makes,
 * and a fake configuration hands out a global row decoded from bytes built in the test. The
 * fixture registers the fakes before a panel opens, and the tests send each opening through one
 * helper that runs the loop and returns the answer of the gate. One test goes through the real
 * configuration controller instead, to pin the value in the shipped table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/config/ConfigController.h"
#include "game/data/TbGlobalConfig.h"
#include "game/stage/BoardFakes.h"
#include "game/interfaces/IVexa.h"
#include "game/ui/UITestPanel.h"
#include "ScreenFixture.h"

namespace {

class FakeVexa : public Game::IVexa {
public:
    int nextDays = 0;
    void Awake() override {}
    Async::Task<> Start() override { co_return; }
    int64_t OnlineTotalDuration() const override { return 0; }
    void ClearOnlineDuration() override {}
    void SetFxResult(const std::string&, Game::FXResult) override {}
    Async::Task<> SendEventSync(std::string, std::string) override { co_return; }
    void DoSendFreePP() override {}
    const cfg::Game::RedeemGiftConfig* AddScatterFrag(int) override { return nullptr; }
    void NextDay() override { ++nextDays; }
};

class FakeTask : public BoardTest::NullTask {
public:
    int day = 3;
    std::vector<int> filled;
    int GetDayIndex() const override { return day; }
    void FillTask(int dayIndex) override { filled.push_back(dayIndex); }
    void RedeemSuccess() override {}
};

// A configuration whose global row is made here; no tables when global is empty.
class FakeConfig : public Game::IConfig {
public:
    std::optional<cfg::Game::TbGlobalConfig> global;
    void Awake() override {}
    Async::Task<> Start() override { co_return; }
    const cfg::Tables* Tables() const override { return nullptr; }
    // The pointer leads into the optional, so it holds only while this object lives and global is
    // not assigned again.
    const cfg::Game::TbGlobalConfig* Global() const override { return global ? &*global : nullptr; }

    // The one-row table with every field 0 and TestMode as given, in the tables' byte form.
    static cfg::Game::TbGlobalConfig Row(bool testMode) {
        // The fields must stand in the order the reader takes them. A zero int or long takes one
        // byte and a float takes four, so the row is 1 + 2 + 4 + 10 + 1 = 18 bytes with the flag
        // last; one byte too many or too few before it would shift TestMode.
        std::string bytes = {1};                        // one row
        bytes += std::string(2, '\0');                  // two ints
        bytes += std::string(4, '\0');                  // a float
        bytes += std::string(1 + 2 + 2 + 4 + 1, '\0');  // int, 2 longs, 2 ints, 4 longs, int
        bytes += static_cast<char>(testMode ? 1 : 0);   // TestMode
        cfg::ByteReader reader(bytes);
        return cfg::Game::TbGlobalConfig(reader);
    }
};

class UITestPanelTest : public UiTest::ScreenFixture {
protected:
    UITestPanelTest() {
        services.Instance<Game::IVexa>(vexa);
        services.Instance<Game::ITask>(task);
    }
    // The result is read only once the task is done; a task still running after three frames fails
    // the expectation and counts as not opened.
    bool Gate(std::shared_ptr<const Game::IConfig> config) {
        auto run = Async::Start(Game::UITestPanel::OpenInTestMode(ui, std::move(config)));
        loop.RunFrames(3);
        EXPECT_TRUE(run.IsDone());
        return run.IsDone() && run.Result();
    }

    std::shared_ptr<FakeVexa> vexa = std::make_shared<FakeVexa>();
    std::shared_ptr<FakeTask> task = std::make_shared<FakeTask>();
};

TEST_F(UITestPanelTest, TheShippedTableKeepsThePanelClosed) {
    auto shipped = std::make_shared<Game::ConfigController>(std::make_shared<App::VirtualFileSystem>());
    auto load = Async::Start(shipped->Start());
    ASSERT_TRUE(load.IsDone());
    ASSERT_NE(shipped->Global(), nullptr);
    EXPECT_FALSE(shipped->Global()->TestMode());

    EXPECT_FALSE(Gate(shipped));
    EXPECT_FALSE(ui->IsExistUI("UITestPanel", false));
}

TEST_F(UITestPanelTest, OpensOnlyInTestMode) {
    struct Case {
        const char* name;
        std::optional<bool> testMode;  // empty: the tables are not loaded
        bool opens;
    };
    const Case cases[] = {
        {"test mode on", true, true},
        {"test mode off", false, false},
        {"no tables", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto config = std::make_shared<FakeConfig>();
        if (c.testMode) {
            config->global = FakeConfig::Row(*c.testMode);
        }
        EXPECT_EQ(Gate(config), c.opens);
        EXPECT_EQ(ui->IsExistUI("UITestPanel", true), c.opens);
        // The cases share one ui, so a panel left open by the first would still be found by the
        // two that expect none.
        ui->CloseUI<Game::UITestPanel>();
        loop.RunFrames(2);
    }
}

TEST_F(UITestPanelTest, ButtonsRunTheNextDayHookAndFillTheCurrentTaskDay) {
    auto config = std::make_shared<FakeConfig>();
    config->global = FakeConfig::Row(true);
    ASSERT_TRUE(Gate(config));

    Click("UIRoot/UITestPanel/Top/NextDayButton");
    EXPECT_EQ(vexa->nextDays, 1);
    EXPECT_TRUE(task->filled.empty());

    // The day changes after the panel has opened, so a 5 in the list shows that the day is read at
    // the click and not kept from the opening, when it was 3.
    task->day = 5;
    Click("UIRoot/UITestPanel/Top/TaskButton");
    EXPECT_EQ(task->filled, std::vector<int>{5});
    EXPECT_EQ(vexa->nextDays, 1);
    EXPECT_TRUE(modelEvents.empty());  // not a modal screen
}

}  // namespace
