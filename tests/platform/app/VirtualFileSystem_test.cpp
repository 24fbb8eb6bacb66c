#include "platform/app/VirtualFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/Application.h"
#include "platform/loop/MainLoop.h"

namespace {

namespace fs = std::filesystem;
using App::AssetStatus;
using App::VirtualFileSystem;

// An asset root in a fresh temporary folder, with one table file and a secret beside the root.
class VirtualFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        base =
            fs::temp_directory_path() /
            ("tilechain-vfs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(base);
        fs::create_directories(base / "Assets/Asset/GameData");
        Write(base / "Assets/Asset/GameData/game_tbtask.bytes", kTable);
        Write(base / "secret.txt", "outside");
    }
    void TearDown() override { fs::remove_all(base); }
    static void Write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }

    const std::string kTable = std::string("\x01\x00\r\n\xff tail", 10);
    fs::path base;
};

TEST_F(VirtualFileSystemTest, LoadsWholeFilesByAssetPath) {
    VirtualFileSystem vfs(base / "Assets");
    for (const char* path : {"Assets/Asset/GameData/game_tbtask.bytes", "Asset/GameData/game_tbtask.bytes",
                             "Assets/./Asset/GameData/game_tbtask.bytes"}) {
        SCOPED_TRACE(path);
        App::AssetBytes loaded = vfs.LoadBytes(path);
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        EXPECT_EQ(loaded.bytes, kTable);
    }
    vfs.Release("Assets/Asset/GameData/game_tbtask.bytes");
    EXPECT_TRUE(vfs.LoadBytes("Assets/Asset/GameData/game_tbtask.bytes").Ok());
}

TEST_F(VirtualFileSystemTest, FailuresAreValuesWithTheirPath) {
    VirtualFileSystem vfs(base / "Assets");
    struct Case {
        const char* path;
        AssetStatus status;
    };
    const Case cases[] = {
        {"Assets/Asset/GameData/game_tbnone.bytes", AssetStatus::Missing},
        {"Assets/Asset/GameData", AssetStatus::Error},  // a folder, not a file
        {"Assets/../secret.txt", AssetStatus::Rejected},
        {"Assets/Asset/../../secret.txt", AssetStatus::Rejected},
        {"../secret.txt", AssetStatus::Rejected},
        {"/etc/passwd", AssetStatus::Rejected},
        {"", AssetStatus::Rejected},
        {"Assets", AssetStatus::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        App::AssetBytes loaded = vfs.LoadBytes(c.path);
        EXPECT_EQ(loaded.status, c.status);
        EXPECT_TRUE(loaded.bytes.empty());
        EXPECT_NE(loaded.error.find("\"" + std::string(c.path) + "\""), std::string::npos) << loaded.error;
    }
}

TEST_F(VirtualFileSystemTest, AsyncLoadGivesTheSameResults) {
    Loop::MainLoop loop;
    VirtualFileSystem vfs(base / "Assets");
    Async::Task<App::AssetBytes> present =
        Async::Start(vfs.LoadBytesAsync("Assets/Asset/GameData/game_tbtask.bytes"));
    Async::Task<App::AssetBytes> missing =
        Async::Start(vfs.LoadBytesAsync("Assets/Asset/GameData/none.bytes"));
    ASSERT_TRUE(loop.RunUntil([&] { return present.IsDone() && missing.IsDone(); }, 1000));
    EXPECT_EQ(present.Result().bytes, kTable);
    EXPECT_EQ(missing.Result().status, AssetStatus::Missing);
}

TEST_F(VirtualFileSystemTest, ProviderBindsAServiceOnTheDefaultRoot) {
    struct RestoreRoot {
        fs::path saved = VirtualFileSystem::DefaultAssetRoot();
        ~RestoreRoot() { VirtualFileSystem::SetDefaultAssetRoot(saved); }
    } restore;
    VirtualFileSystem::SetDefaultAssetRoot(base / "Assets");
    Loop::MainLoop loop;
    App::Application app;
    app.Register(std::make_shared<App::VirtualFileSystemProvider>());
    Async::Task<> run = Async::Start(app.Run());
    ASSERT_TRUE(loop.RunUntil([&run] { return run.IsDone(); }, 1000));
    auto vfs = app.Services().Resolve<VirtualFileSystem>();
    ASSERT_NE(vfs, nullptr);
    EXPECT_EQ(vfs->LoadBytes("Assets/Asset/GameData/game_tbtask.bytes").bytes, kTable);
}

}  // namespace
