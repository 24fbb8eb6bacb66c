/*
 * Starts the configuration controller on the table files of the source tree and on damaged copies
 * of them. Tables() and Global() are null until a start succeeds, and they stay null when one
 * fails. RunStart turns the asynchronous start into a plain call whose failure the tests can
 * catch.
 */
#include "game/config/ConfigController.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(TILECHAIN_SOURCE_DIR) / "Assets";

// Runs a start that completes at once and rethrows its failure.
void RunStart(Game::IController& controller) {
    // ASSERT_TRUE leaves only this helper, so a start that is still pending fails the test without
    // reaching Result(), and the caller then carries on.
    Async::Task<> start = Async::Start(controller.Start());
    ASSERT_TRUE(start.IsDone());
    start.Result();
}

TEST(ConfigController, LoadsTheCommittedTablesThroughTheFileSystem) {
    App::Container services;
    services.Instance<App::VirtualFileSystem>(std::make_shared<App::VirtualFileSystem>(kAssets));
    services.Singleton<Game::IConfig, Game::ConfigController>();
    std::shared_ptr<Game::IConfig> config = services.Resolve<Game::IConfig>();
    ASSERT_NE(config, nullptr);
    config->Awake();
    // Awake loads nothing; the tables appear only through Start.
    EXPECT_EQ(config->Tables(), nullptr);
    EXPECT_EQ(config->Global(), nullptr);

    RunStart(*config);
    ASSERT_NE(config->Tables(), nullptr);
    ASSERT_NE(config->Global(), nullptr);
    // Compares addresses: Global() points into the loaded tables and is no separate copy, so it is
    // valid only as long as they are.
    EXPECT_EQ(config->Global(), &config->Tables()->TbGlobalConfig());
    EXPECT_FALSE(config->Global()->TestMode());
    EXPECT_GT(config->Global()->DrawInterval(), 0);
    // Two three-day rounds of novice tasks.
    for (int day = 1; day <= 6; ++day) {
        bool found = false;
        for (const cfg::Game::VexaTask& task : config->Tables()->TbTask().DataList()) {
            found = found || task.DayNo() == day;
        }
        EXPECT_TRUE(found) << "no task on day " << day;
    }
}

class ConfigControllerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart, and remove_all
        // clears what an earlier run with the same id may have left.
        root_ = fs::temp_directory_path() / ("tilechain-config-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Asset");
        fs::copy(kAssets / "Asset/GameData", root_ / "Asset/GameData");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(ConfigControllerFiles, AMissingTableFailsTheStartAndLeavesNoTables) {
    fs::remove(root_ / "Asset/GameData/game_tbredpoint.bytes");
    Game::ConfigController config(std::make_shared<App::VirtualFileSystem>(root_));
    Core::LogCapture log;
    EXPECT_ANY_THROW(RunStart(config));
    EXPECT_EQ(config.Tables(), nullptr);
    EXPECT_EQ(config.Global(), nullptr);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "game_tbredpoint"));
}

TEST_F(ConfigControllerFiles, ABrokenTableFailsTheStart) {
    // The global table with a row count of 2.
    fs::path global = root_ / "Asset/GameData/game_tbglobalconfig.bytes";
    std::string bytes = "\x02";
    {
        // The inner scope closes the stream, so the byte is in the file before the controller
        // reads it.
        std::ofstream out(global, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    Game::ConfigController config(std::make_shared<App::VirtualFileSystem>(root_));
    Core::LogCapture log;
    // A try block instead of EXPECT_THROW, because the message matters too: it shows that the row
    // count was refused before any row was read. An exception of another type still fails the
    // test.
    try {
        RunStart(config);
        ADD_FAILURE() << "the start succeeded";
    } catch (const cfg::SerializationError& e) {
        EXPECT_STREQ(e.what(), "table mode=one, but size != 1");
    }
    EXPECT_EQ(config.Tables(), nullptr);
}

TEST(ConfigController, WithoutAFileSystemTheStartFails) {
    App::Container services;
    Core::LogCapture log;  // the container logs the unbound file system
    // Construction succeeds with nothing bound; the missing file system shows only at the start.
    Game::ConfigController config(services);
    EXPECT_ANY_THROW(RunStart(config));
    EXPECT_EQ(config.Tables(), nullptr);
}

}  // namespace
