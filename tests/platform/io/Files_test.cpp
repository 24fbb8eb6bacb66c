/*
 * Exercises file reading, atomic replacement and directory creation on a real temporary folder.
 * Writes go to a temporary file that is then renamed over the target, and the tests use hooks to
 * stop just before the rename or to watch the flushes to disk. The hooks are set through free
 * functions and so outlive a test unless cleared, which is why guards reset them. Deferred writes
 * tie the files to the main loop: the end of a frame hands them to a flusher thread, so tests wait
 * for that thread before they look at what it recorded.
 */
#include "platform/io/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/loop/MainLoop.h"

#include "support/TempFolder.h"

namespace {

using namespace Io::Files;
namespace fs = std::filesystem;

// Bypasses WriteAtomic, so a test can start from a file with a mode that WriteAtomic would not
// leave behind.
void WritePlain(const fs::path& path, const std::string& bytes, fs::perms perms = fs::perms(0644)) {
    // The stream is a temporary and closes at the end of this statement, so the bytes are written
    // out before the mode is changed.
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, perms);
}

unsigned Mode(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the permission bits and drops the file type: 0100600 becomes 0600. If stat fails, the
    // zeroed struct makes the result 0.
    return info.st_mode & 0777;
}

// Removes the hook even when an assertion fails half-way.
struct HookGuard {
    ~HookGuard() { Testing::SetBeforeRenameHook({}); }
};

class Files : public testing::Test {
protected:
    // The test framework builds a new fixture for each test, so no test sees another's files.
    TestSupport::TempFolder dir_;
};

TEST_F(Files, ReadTellsMissingFromError) {
    WritePlain(dir_ / "present", std::string("a\0b\xff", 4));
    fs::create_directory(dir_ / "folder");

    const Core::Result<std::string> ok = Read(dir_ / "present");
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(*ok, std::string("a\0b\xff", 4));

    struct Case {
        const char* name;
        fs::path path;
        Core::StatusKind kind;
    };
    // A path through a regular file counts as missing, just like an absent parent. A folder does
    // exist but cannot be read as a file, so it is an Io error.
    const Case cases[] = {
        {"no file", dir_ / "absent", Core::StatusKind::NotFound},
        {"no parent folder", dir_ / "nope" / "absent", Core::StatusKind::NotFound},
        {"a file used as a folder", dir_ / "present" / "x", Core::StatusKind::NotFound},
        {"a folder", dir_ / "folder", Core::StatusKind::Io},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Core::Result<std::string> r = Read(c.path);
        EXPECT_EQ(r.status().kind(), c.kind);
        // The message names the path.
        EXPECT_NE(r.status().message().find(c.path.string()), std::string::npos) << r.status().message();
    }
    // Appending an empty name leaves a path that ends in a slash and names the folder itself.
    EXPECT_EQ(Read(dir_ / "").status().kind(), Core::StatusKind::Io);
}

TEST_F(Files, ReadOfAnEmptyFileIsOk) {
    WritePlain(dir_ / "empty", "");
    const Core::Result<std::string> r = Read(dir_ / "empty");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r, "");
}

TEST_F(Files, WriteAtomicReplacesWholeAndOwnerOnly) {
    const fs::path file = dir_ / "record";
    // Starts with a mode wider than owner-only, so the check below shows that the new file does
    // not take over the old one's permissions.
    WritePlain(file, std::string(10000, 'o'), fs::perms(0644));

    ASSERT_TRUE(WriteAtomic(file, "short").ok());
    EXPECT_EQ(Read(file).value(), "short");  // no tail of the longer old content
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_FALSE(fs::exists(dir_ / "record.tmp"));

    // Empty content still has to create the file, rather than count as nothing to write.
    ASSERT_TRUE(WriteAtomic(dir_ / "new", "").ok());
    EXPECT_TRUE(Read(dir_ / "new").ok());
    EXPECT_EQ(Mode(dir_ / "new"), 0600u);
}

TEST_F(Files, InterruptedBeforeTheRenameLeavesTheOldFileWhole) {
    HookGuard guard;
    const fs::path file = dir_ / "ShopEntity_1";
    const std::string old = R"({"Coins":10,"Id":1})";
    ASSERT_TRUE(WriteAtomic(file, old).ok());

    fs::path seenTemporary;
    // The hook runs once the temporary file is completely written. Returning false makes
    // WriteAtomic stop there and fail, which leaves both files on disk for inspection.
    Testing::SetBeforeRenameHook([&](const fs::path& temporary, const fs::path&) {
        seenTemporary = temporary;
        return false;  // the process dies here
    });
    const Core::Status interrupted = WriteAtomic(file, R"({"Coins":99,"Id":1})");
    EXPECT_FALSE(interrupted.ok());
    EXPECT_FALSE(interrupted.message().empty());
    EXPECT_EQ(Read(file).value(), old);
    EXPECT_EQ(seenTemporary.parent_path(), dir_.Path());  // same folder, so the rename cannot cross devices
    EXPECT_EQ(Read(seenTemporary).value(), R"({"Coins":99,"Id":1})");

    // The next run writes over the leftover temporary file and completes.
    Testing::SetBeforeRenameHook({});
    // Widens the leftover's mode, so the final 0600 proves that reusing the file does not carry
    // its old permissions into the target.
    fs::permissions(seenTemporary, fs::perms(0644));
    ASSERT_TRUE(WriteAtomic(file, R"({"Coins":42,"Id":1})").ok());
    EXPECT_EQ(Read(file).value(), R"({"Coins":42,"Id":1})");
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_FALSE(fs::exists(seenTemporary));
}

// Deferred writes are renamed at once (a killed process keeps them) and share one flush: at the end of
// the loop's frame, when the loop goes, or at once without a loop.
TEST_F(Files, DeferredWritesAreRenamedAtOnceAndFlushedOncePerFrame) {
    // Filled on the flusher thread without a lock, so it may be read only when no flush is
    // running: after WaitForHandedFlushes, or once the loop is gone.
    std::vector<fs::path> flushed;
    Testing::SetSyncHook([&](const fs::path& p) { flushed.push_back(p); });
    // Declared after the vector and so destroyed before it; the hook holds a reference to the
    // vector and must be cleared first.
    struct Guard {
        ~Guard() { Testing::SetSyncHook({}); }
    } guard;
    const fs::path a = dir_ / "A";
    const fs::path b = dir_ / "B";
    {
        Loop::MainLoop loop;
        Core::Subscription update = loop.AddUpdate(0, [&] {
            // Only the first frame writes, which leaves the second one to show that an idle frame
            // flushes nothing.
            if (loop.FrameCount() != 1) {
                return;
            }
            ASSERT_TRUE(WriteAtomic(a, "1", Sync::Deferred).ok());
            ASSERT_TRUE(WriteAtomic(a, "2", Sync::Deferred).ok());
            ASSERT_TRUE(WriteAtomic(b, "3", Sync::Deferred).ok());
            EXPECT_EQ(Read(a).value(), "2");
            EXPECT_FALSE(fs::exists(dir_ / "A.tmp"));
            EXPECT_TRUE(flushed.empty());
        });
        loop.RunFrame();
        Testing::WaitForHandedFlushes();
        // A was written twice but is flushed once. The folder comes last and once, as it holds the
        // renames of both files.
        EXPECT_EQ(flushed, (std::vector<fs::path>{a, b, dir_.Path()}));

        flushed.clear();
        loop.RunFrame();
        Testing::WaitForHandedFlushes();
        EXPECT_TRUE(flushed.empty()) << "nothing written, nothing flushed";
        FlushPending();
        EXPECT_TRUE(flushed.empty());

        ASSERT_TRUE(WriteAtomic(b, "4", Sync::Deferred).ok());  // outside a frame: waits for the next one
        EXPECT_TRUE(flushed.empty());
    }
    EXPECT_EQ(flushed, (std::vector<fs::path>{b, dir_.Path()})) << "the loop flushes when it goes";

    flushed.clear();
    ASSERT_TRUE(WriteAtomic(a, "5", Sync::Deferred).ok());
    EXPECT_EQ(flushed, (std::vector<fs::path>{a, dir_.Path()})) << "no loop: at once";
    EXPECT_EQ(Read(a).value(), "5");
}

// The end of a frame hands its files to the flusher's thread and does not wait for the disk; frames that
// end while a flush runs share the next one, which flushes each file's newest version once.
TEST_F(Files, FramesDoNotWaitForTheFlushAndThoseEndingDuringOneShareTheNext) {
    // Guards the flag and both vectors, since the hook runs on the flusher thread while the test
    // thread reads them.
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    std::vector<fs::path> flushed;
    std::vector<std::thread::id> threads;
    Testing::SetSyncHook([&](const fs::path& p) {
        std::unique_lock lock(mutex);
        flushed.push_back(p);
        threads.push_back(std::this_thread::get_id());
        changed.notify_all();
        changed.wait(lock, [&] { return release; });  // holds the first flush until the test lets go
    });
    struct Guard {
        ~Guard() { Testing::SetSyncHook({}); }
    } guard;
    const fs::path a = dir_ / "A";
    {
        Loop::MainLoop loop;
        Core::Subscription update = loop.AddUpdate(0, [&] {
            // Writes the frame number, so the content tells which frame's version is on disk.
            ASSERT_TRUE(WriteAtomic(a, std::to_string(loop.FrameCount()), Sync::Deferred).ok());
        });
        loop.RunFrame();
        {
            std::unique_lock lock(mutex);
            // Waits until the first flush is inside the hook. Otherwise the next frames could end
            // before it starts and join the first batch.
            changed.wait(lock, [&] { return !flushed.empty(); });
        }
        loop.RunFrame();  // these two end while the first flush is held
        loop.RunFrame();
        // The third frame's content is readable although no flush has finished: the rename does
        // not wait for the disk.
        EXPECT_EQ(Read(a).value(), "3");
        {
            std::lock_guard lock(mutex);
            // Stays true from here on, so later flushes pass through the hook without stopping.
            release = true;
        }
        changed.notify_all();
        Testing::WaitForHandedFlushes();
    }
    // The first pair belongs to frame 1 and the second to frames 2 and 3 together; one flush per
    // frame would give six entries.
    EXPECT_EQ(flushed, (std::vector<fs::path>{a, dir_.Path(), a, dir_.Path()}));
    // No flush ran on the test thread, which is what keeps a frame from waiting.
    EXPECT_EQ(std::count(threads.begin(), threads.end(), std::this_thread::get_id()), 0);
    EXPECT_EQ(Read(a).value(), "3");
}

TEST_F(Files, WriteAtomicFailuresKeepTheOldFile) {
    fs::create_directory(dir_ / "folder");
    WritePlain(dir_ / "folder" / "inside", "kept");

    struct Case {
        const char* name;
        fs::path path;
    };
    const Case cases[] = {
        {"missing parent folder", dir_ / "missing" / "file"},
        {"target is a folder", dir_ / "folder"},
        {"no file name", dir_.Path() / ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Core::Status written = WriteAtomic(c.path, "new");
        EXPECT_FALSE(written.ok());
        EXPECT_FALSE(written.message().empty());
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    EXPECT_EQ(Read(dir_ / "folder" / "inside").value(), "kept");
    // The rename onto a folder fails after the temporary file's name is chosen, and nothing may be
    // left under that name.
    EXPECT_FALSE(fs::exists(dir_ / "folder.tmp"));
}

TEST_F(Files, CreateDirectories) {
    EXPECT_TRUE(CreateDirectories(dir_ / "a" / "b" / "c").ok());
    EXPECT_TRUE(fs::is_directory(dir_ / "a" / "b" / "c"));
    EXPECT_TRUE(CreateDirectories(dir_ / "a").ok());  // already there

    WritePlain(dir_ / "file", "x");
    // An existing folder counts as success, but a regular file of that name does not, nor does a
    // path that leads through it.
    const Core::Status inTheWay = CreateDirectories(dir_ / "file");
    EXPECT_FALSE(inTheWay.ok());
    EXPECT_FALSE(inTheWay.message().empty());
    EXPECT_FALSE(CreateDirectories(dir_ / "file" / "sub").ok());
}

}  // namespace
