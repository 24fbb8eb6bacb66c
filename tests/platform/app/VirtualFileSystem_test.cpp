/*
 * Checks that asset bytes load unchanged from a root folder and that a bad path comes back as an
 * error value. The fixture builds a small folder tree for a test and deletes it afterwards. The
 * first three tests make their own loader on that tree, while the last changes the shared default
 * root and resolves the loader from an application's services. The asynchronous loads are started
 * first and the loop is then run until they are done.
 */
#include "platform/app/VirtualFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/Application.h"
#include "platform/loop/MainLoop.h"

namespace {

namespace fs = std::filesystem;
using App::VirtualFileSystem;
using Core::StatusKind;

// An asset root in a fresh temporary folder, with one table file and a secret beside the root.
class VirtualFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so different tests running in parallel
        // processes don't share a tree. Clearing it first removes what an interrupted run may have
        // left behind.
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
        // Binary mode keeps the line-ending bytes as they are on Windows. The temporary stream
        // closes at the end of the statement, so the file is complete on return.
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // The explicit length is needed because the second byte is zero: without it the string would
    // end after one byte instead of ten.
    const std::string kTable = std::string("\x01\x00\r\n\xff tail", 10);
    fs::path base;
};

TEST_F(VirtualFileSystemTest, LoadsWholeFilesByAssetPath) {
    VirtualFileSystem vfs(base / "Assets");
    for (const char* path : {"Assets/Asset/GameData/game_tbtask.bytes", "Asset/GameData/game_tbtask.bytes",
                             "Assets/./Asset/GameData/game_tbtask.bytes"}) {
        SCOPED_TRACE(path);
        Core::Result<std::string> loaded = vfs.LoadBytes(path);
        ASSERT_TRUE(loaded.ok()) << loaded.status().ToString();
        EXPECT_EQ(*loaded, kTable);
    }
    // Releasing a path must not make it unloadable, so the same load has to succeed again.
    vfs.Release("Assets/Asset/GameData/game_tbtask.bytes");
    EXPECT_TRUE(vfs.LoadBytes("Assets/Asset/GameData/game_tbtask.bytes").ok());
}

TEST_F(VirtualFileSystemTest, FailuresAreValuesWithTheirPath) {
    VirtualFileSystem vfs(base / "Assets");
    struct Case {
        const char* path;
        StatusKind kind;
    };
    // The paths with ".." lead to the secret file that SetUp really wrote, so they have to be
    // refused as paths and not just fail as missing. From the root, "Asset/../../secret.txt" goes
    // one folder down and two up.
    const Case cases[] = {
        {"Assets/Asset/GameData/game_tbnone.bytes", StatusKind::NotFound},
        {"Assets/Asset/GameData", StatusKind::Io},  // a folder, not a file
        {"Assets/../secret.txt", StatusKind::InvalidArgument},
        {"Assets/Asset/../../secret.txt", StatusKind::InvalidArgument},
        {"../secret.txt", StatusKind::InvalidArgument},
        {"/etc/passwd", StatusKind::InvalidArgument},
        {"", StatusKind::InvalidArgument},
        {"Assets", StatusKind::InvalidArgument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Core::Result<std::string> loaded = vfs.LoadBytes(c.path);
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.status().kind(), c.kind);
        const std::string& error = loaded.status().message();
        // The message has to quote the path just as the caller gave it, not a normalized form.
        EXPECT_NE(error.find("\"" + std::string(c.path) + "\""), std::string::npos) << error;
    }
}

TEST_F(VirtualFileSystemTest, AsyncLoadGivesTheSameResults) {
    Loop::MainLoop loop;
    VirtualFileSystem vfs(base / "Assets");
    Async::Task<Core::Result<std::string>> present =
        Async::Start(vfs.LoadBytesAsync("Assets/Asset/GameData/game_tbtask.bytes"));
    Async::Task<Core::Result<std::string>> missing =
        Async::Start(vfs.LoadBytesAsync("Assets/Asset/GameData/none.bytes"));
    ASSERT_TRUE(loop.RunUntil([&] { return present.IsDone() && missing.IsDone(); }, 1000));
    EXPECT_EQ(present.Result().value_or("<failed>"), kTable);
    EXPECT_EQ(missing.Result().status().kind(), StatusKind::NotFound);
}

TEST_F(VirtualFileSystemTest, ProviderBindsAServiceOnTheDefaultRoot) {
    // The default root is static and would leak into later tests. The old value is saved before
    // the change and put back by the destructor, even when an ASSERT leaves the test early.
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
    EXPECT_EQ(vfs->LoadBytes("Assets/Asset/GameData/game_tbtask.bytes").value_or("<failed>"), kTable);
}

}  // namespace
