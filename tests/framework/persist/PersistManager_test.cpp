// The persistence service on a temporary data folder: files, the warning, atomic saves, unreadable
// records moved aside, the cipher, and the preferences store without file access.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "ServicesTest.h"
#include "framework/persist/BaseEntity.h"
#include "framework/persist/PersistManager.h"
#include "framework/persist/Record.h"
#include "framework/persist/encoders/SimpleEncoder.h"
#include "framework/persist/serializers/XmlSerializer.h"
#include "platform/core/Log.h"
#include "platform/io/Crypto.h"
#include "platform/io/Files.h"
#include "platform/io/Preferences.h"
#include "platform/rx/AppEvents.h"

namespace {

using namespace Norvik::Extra::Persist;
using FrameworkTest::FileText;
using FrameworkTest::kBom;
namespace fs = std::filesystem;

// The defaults appear in the expected texts: an untouched Note is stored as
// {"Count":3,"Name":"n"}, in the order Fields() gives. Changing a default or that order breaks the
// literal comparisons in the tests that follow.
struct Note {
    int32_t Count = 3;
    std::string Name = "n";
    static constexpr auto Fields() {
        return std::tuple{Member("Count", &Note::Count), Member("Name", &Note::Name)};
    }
};

class PersistManagerTest : public FrameworkTest::ServicesTest {
protected:
    // Built after the ServicesTest base and destroyed before it, so whatever the base sets up
    // outlives the manager. Tests that need a fresh manager or another constructor argument make
    // their own.
    PersistManager persist_;
};

TEST_F(PersistManagerTest, LoadOfAMissingRecordWarnsAndGivesTheDefault) {
    Core::LogCapture log;
    EXPECT_EQ(persist_.Load<Note>("Nothing"), nullptr);
    auto fallback = std::make_shared<Note>();
    // shared_ptr equality compares addresses, so this asks for the caller's own object back, not
    // for an equal copy.
    EXPECT_EQ(persist_.Load<Note>("Nothing", fallback), fallback);
    // One line for each of the two loads: giving a fallback does not silence the warning.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, Core::LogLevel::Warning);
    EXPECT_EQ(
        log.Lines()[0].text,
        "The specified identifier (Nothing) does not exists. please use Exists () to check for existent "
        "before calling Load.\nreturning the default(T) instance.");
}

TEST_F(PersistManagerTest, SaveWritesTheRecordFileWholeAndLoadReadsIt) {
    Note note;
    note.Count = 8;
    persist_.Save("a/b", note);  // a subfolder is made
    EXPECT_TRUE(fs::is_directory(Persistent() / "a"));
    EXPECT_EQ(FileText(Persistent() / "a/b"), kBom + "{\"Count\":8,\"Name\":\"n\"}");
    // The text goes through a temporary neighbour that is renamed onto the target, so none may
    // remain once Save has returned.
    EXPECT_FALSE(fs::exists(Persistent() / "a/b.tmp"));
    EXPECT_EQ((fs::status(Persistent() / "a/b").permissions() & fs::perms::group_read), fs::perms::none);
    ASSERT_TRUE(persist_.Load<Note>("a/b"));
    EXPECT_EQ(persist_.Load<Note>("a/b")->Count, 8);
    EXPECT_TRUE(persist_.Exists("a"));  // a folder exists too
    // Both listings give full paths, not identifiers, and GetDirectories without an argument lists
    // the root itself.
    EXPECT_EQ(persist_.GetFiles("a"), std::vector<std::string>{Persistent().string() + "/a/b"});
    EXPECT_EQ(persist_.GetDirectories(), std::vector<std::string>{(Persistent() / "a").string()});
}

// What the test hook saw flushed, removed again even when an assertion fails half-way.
class Flushes {
public:
    Flushes() {
        // The hook holds this object's address, so a Flushes has to stay where it was made. The
        // tests keep it as a local, and its destructor takes the hook away before the address
        // becomes invalid.
        Io::Files::Testing::SetSyncHook([this](const fs::path& p) { paths.push_back(p); });
    }
    ~Flushes() { Io::Files::Testing::SetSyncHook({}); }
    std::vector<fs::path> paths;
};

// Every save replaces its file at once, so a killed process keeps it whole; the flush to the disk of all
// the saves of a frame comes once, handed over at the end of that frame.
TEST_F(PersistManagerTest, AFramesSavesAreWholeAtOnceAndFlushedTogetherAfterTheFrame) {
    // Declared before the update subscription, so it is destroyed after the callback that refers
    // to it.
    Flushes flushes;
    std::string aWhenTheNextFrameStarts;
    Core::Subscription update = loop_.AddUpdate(0, [&] {
        // The loop runs two frames; this guard keeps the saves to one of them, otherwise the
        // second frame would add its own.
        if (loop_.FrameCount() != 1) {
            return;
        }
        Note note;
        note.Count = 1;
        // The two saves of A differ in Count, 1 and then 2, so the second is a real replacement
        // and not a skipped save. That makes A a file replaced twice which must still be flushed
        // once.
        persist_.Save("A", note);
        note.Count = 2;
        persist_.Save("A", note);
        persist_.Save("B", note);
        EXPECT_EQ(FileText(Persistent() / "A"), kBom + "{\"Count\":2,\"Name\":\"n\"}");
        EXPECT_EQ(FileText(Persistent() / "B"), kBom + "{\"Count\":2,\"Name\":\"n\"}");
        EXPECT_FALSE(fs::exists(Persistent() / "A.tmp"));
        EXPECT_TRUE(flushes.paths.empty()) << "the flush waits for the end of the frame";
        // Reads A from a posted call, outside the callback that saved it. If the posted call never
        // ran, the string would stay empty and the comparison after the loop would fail.
        loop_.Post([&] { aWhenTheNextFrameStarts = FileText(Persistent() / "A"); });
    });
    loop_.RunFrame();
    loop_.RunFrame();
    EXPECT_EQ(aWhenTheNextFrameStarts, kBom + "{\"Count\":2,\"Name\":\"n\"}");
    // RunFrame may return before the handed-over flushes are done. Without this wait the list
    // could be compared while the hook is still adding to it.
    Io::Files::Testing::WaitForHandedFlushes();
    // Each file once, however often it was replaced, and their folder once.
    EXPECT_EQ(flushes.paths, (std::vector<fs::path>{Persistent() / "A", Persistent() / "B", Persistent()}));
}

TEST_F(PersistManagerTest, PauseAndQuitFlushAtOnce) {
    struct Case {
        const char* what;
        std::function<void(PersistManager&)> stop;
    };
    const Case cases[] = {
        {"pause", [](PersistManager&) { Rx::AppEvents::RaisePause(true); }},
        {"quit of the app", [](PersistManager&) { Rx::AppEvents::RaiseQuit(); }},
        {"quit of the service", [](PersistManager& p) { p.Quit(); }},
    };
    Note note;
    for (const Case& c : cases) {
        // A new list for each case; the one before has already removed its hook at the end of the
        // loop body.
        Flushes flushes;
        ++note.Count;  // a changed record: an unchanged one is not written again
        persist_.Save("A", note);
        ASSERT_TRUE(flushes.paths.empty()) << c.what;
        c.stop(persist_);
        // There is no wait for handed flushes here: the paths must be in the list by the time the
        // stopping call returns, the file ahead of its folder.
        EXPECT_EQ(flushes.paths, (std::vector<fs::path>{Persistent() / "A", Persistent()})) << c.what;
    }
    Flushes flushes;
    ++note.Count;
    persist_.Save("A", note);
    // The same event with false is the return from a pause. The save of A just above is still
    // waiting for its flush at this point, so an empty list really shows that the event did not
    // trigger one.
    Rx::AppEvents::RaisePause(false);
    EXPECT_TRUE(flushes.paths.empty()) << "coming back from a pause needs no flush";
}

// The files that reached the rename of a replacement, removed again even when an assertion fails.
class Replacements {
public:
    Replacements() {
        // The result decides whether the replacement goes on: true lets the rename happen, while
        // false makes the write fail, as the test of a failed write uses it.
        Io::Files::Testing::SetBeforeRenameHook([this](const fs::path&, const fs::path& target) {
            targets.push_back(target);
            return true;
        });
    }
    ~Replacements() { Io::Files::Testing::SetBeforeRenameHook({}); }
    std::vector<fs::path> targets;
};

// A save of the bytes the file already holds from this manager leaves it alone; anything that may have
// changed the file since makes the save write it again.
TEST_F(PersistManagerTest, ASaveOfTheBytesTheFileHoldsIsNotWrittenAgain) {
    struct Case {
        const char* name;
        // Runs between the first save and the measured one. It gets the record by reference, so a
        // change made here also reaches the measured save and the expected text.
        std::function<void(PersistManager&, Note&)> between;
        bool written;
    };
    const Case cases[] = {
        {"nothing", [](PersistManager&, Note&) {}, false},
        {"the record changed", [](PersistManager&, Note& n) { ++n.Count; }, true},
        {"the record changed and back", [](PersistManager& p, Note& n) {
             // Count goes 3, 4 (saved), 3. The final save equals the first but not the latest
             // bytes on disk, so comparing with anything older than the last save would wrongly
             // skip it.
             ++n.Count;
             p.Save("A", n);
             --n.Count;
         }, true},
        {"deleted", [](PersistManager& p, Note&) { p.Delete("A"); }, true},
        {"replaced by another writer",
         [this](PersistManager&, Note&) {
             // This text is exactly as long as the manager's own, with only the letter of the name
             // changed, so a check of the file's size alone would miss the foreign write.
             ASSERT_TRUE(Io::Files::WriteAtomic(Persistent() / "A", kBom + "{\"Count\":3,\"Name\":\"m\"}").ok());
         },
         true},
        {"cut short", [this](PersistManager&, Note&) { fs::resize_file(Persistent() / "A", 4); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case, so nothing it remembers about the bytes of A carries over
        // from the case before, although the file itself is still in the folder.
        PersistManager persist;
        Note note;
        persist.Save("A", note);
        int saved = 0;
        Core::Subscription notified = persist.AddOnSaved([&](const PersistEventArgs&) { ++saved; });
        c.between(persist, note);
        // The step in between may save as well, as "the record changed and back" does; only the
        // notification of the last save is to be counted.
        saved = 0;
        // Hooked in only now, so the first save and the writes made by the step in between are not
        // counted as replacements.
        Replacements replacements;
        persist.Save("A", note);
        EXPECT_EQ(replacements.targets.size(), c.written ? 1u : 0u);
        EXPECT_EQ(saved, 1) << "a save is a save for its subscribers, written or not";
        EXPECT_EQ(FileText(Persistent() / "A"), kBom + "{\"Count\":" + std::to_string(note.Count) + ",\"Name\":\"n\"}");
    }
}

// The storage roots are settings that may change while the service lives: each save follows the current
// one, and the same identifier keeps its check against the new roots.
TEST_F(PersistManagerTest, ASaveFollowsTheRootSetAtTheTimeOfTheSave) {
    Note note;
    persist_.Save("A", note);
    const fs::path moved = folder_.Path() / "moved";
    Io::AppPaths::SetPersistentDataPath(moved);
    ++note.Count;
    persist_.Save("A", note);
    // Same identifier, two files: the new root gets Count 4 while the old root keeps 3, so the
    // second save went to the new root alone.
    EXPECT_EQ(FileText(moved / "A"), kBom + "{\"Count\":4,\"Name\":\"n\"}");
    EXPECT_EQ(FileText(Persistent() / "A"), kBom + "{\"Count\":3,\"Name\":\"n\"}");
    // A path into the moved folder is inside while that folder is the root, outside once it is not.
    EXPECT_NO_THROW(persist_.Save((moved / "B").string(), note));
    // With the root set back, the absolute path accepted a moment ago is refused. A verdict
    // remembered from the earlier save of this same identifier would let it through.
    Io::AppPaths::SetPersistentDataPath(Persistent());
    EXPECT_THROW(persist_.Save((moved / "B").string(), note), IdentifierOutsideRootsError);
}

TEST_F(PersistManagerTest, AnUnreadableRecordIsMovedAsideNotLost) {
    // No save has run yet, so the test makes the folder itself before it writes there directly.
    fs::create_directories(Persistent());
    ASSERT_TRUE(Io::Files::WriteAtomic(Persistent() / "Broken", "{").ok());
    Core::LogCapture log;
    EXPECT_EQ(persist_.Load<Note>("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "moved aside to \"Broken.corrupt\""));
    EXPECT_FALSE(persist_.Exists("Broken"));
    EXPECT_EQ(FileText(Persistent() / "Broken.corrupt"), "{");

    // Later unreadable copies of the same record keep the earlier ones.
    ASSERT_TRUE(Io::Files::WriteAtomic(Persistent() / "Broken", "[1").ok());
    // The three broken texts all differ, so each copy can be told apart: the first takes
    // ".corrupt", the next ".corrupt.1", then ".corrupt.2", and none replaces an older one.
    EXPECT_EQ(persist_.Load<Note>("Broken"), nullptr);
    ASSERT_TRUE(Io::Files::WriteAtomic(Persistent() / "Broken", "{\"Cou").ok());
    EXPECT_EQ(persist_.Load<Note>("Broken"), nullptr);
    EXPECT_EQ(FileText(Persistent() / "Broken.corrupt"), "{");
    EXPECT_EQ(FileText(Persistent() / "Broken.corrupt.1"), "[1");
    EXPECT_EQ(FileText(Persistent() / "Broken.corrupt.2"), "{\"Cou");
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "moved aside to \"Broken.corrupt.2\""));
}

TEST_F(PersistManagerTest, AnObjectWithNoneOfTheRecordsMembersIsUnreadable) {
    struct Case {
        const char* text;
        int32_t count;  // -1: unreadable, kept aside
    };
    // In the last case the text has no Count, so the expected 3 is the default of Note.
    const Case cases[] = {
        {"{\"Cuont\":14752}", -1},                // a misspelt member
        {"{\"Coins\":40,\"Id\":1}", -1},          // another record's text
        {"{}", -1},                               // nothing at all
        {"{\"Count\":5,\"Later\":true}", 5},      // unknown members beside known ones are ignored
        {"{\"Name\":\"x\",\"Other\":[1,2]}", 3},  // one known member is enough
    };
    fs::create_directories(Persistent());
    for (const Case& c : cases) {
        // Clears the copy of the case before. If it stayed, the next one would get a numbered name
        // and the check of "n.corrupt" would read the old text. Removing a file that is not there
        // is no error, so the first round passes too.
        fs::remove(Persistent() / "n.corrupt");
        ASSERT_TRUE(Io::Files::WriteAtomic(Persistent() / "n", c.text).ok());
        Core::LogCapture log;
        std::shared_ptr<Note> loaded = persist_.Load<Note>("n");
        if (c.count < 0) {
            EXPECT_EQ(loaded, nullptr) << c.text;
            EXPECT_EQ(FileText(Persistent() / "n.corrupt"), c.text);
            EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "moved aside")) << c.text;
        } else {
            ASSERT_TRUE(loaded) << c.text;
            EXPECT_EQ(loaded->Count, c.count) << c.text;
            EXPECT_FALSE(fs::exists(Persistent() / "n.corrupt")) << c.text;
            // Unknown members are passed over without even a warning.
            EXPECT_FALSE(log.Any(Core::LogLevel::Warning)) << c.text;
        }
    }
}

TEST_F(PersistManagerTest, IdentifiersLeadingOutOfTheRootsAreRefusedAndTouchNothing) {
    fs::create_directories(Persistent());
    // A well-formed record just outside the roots: a Load that slipped through would succeed, and
    // a Save or Delete would change the file, which the checks after the loop would notice.
    ASSERT_TRUE(Io::Files::WriteAtomic(folder_.Path() / "escaped", "{\"Count\":1}").ok());
    // Climbs by relative steps, a climb that passes through the root's own folder name, absolute
    // paths, and ".", which does not leave the root but names the root itself instead of something
    // below it.
    const std::string outside[] = {
        "../escaped",
        "a/../../escaped",
        "../persistent/../escaped",
        (folder_.Path() / "escaped").string(),
        (Persistent() / ".." / "escaped").string(),
        ".",
    };
    for (const std::string& id : outside) {
        EXPECT_THROW(persist_.Save(id, Note{}), IdentifierOutsideRootsError) << id;
        EXPECT_THROW(persist_.Load<Note>(id), IdentifierOutsideRootsError) << id;
        EXPECT_THROW(persist_.Exists(id), IdentifierOutsideRootsError) << id;
        EXPECT_THROW(persist_.Delete(id), IdentifierOutsideRootsError) << id;
        // The other root refuses the same list, since the relative climbs end in the same place
        // from there.
        EXPECT_THROW(persist_.Exists(id, SavePath::DataPath), IdentifierOutsideRootsError) << id;
    }
    EXPECT_EQ(FileText(folder_.Path() / "escaped"), "{\"Count\":1}");
    EXPECT_FALSE(fs::exists(folder_.Path() / "escaped.corrupt"));
    // Being refused also means leaving no traces, such as a folder "a" made for "a/../../escaped".
    EXPECT_TRUE(fs::is_empty(Persistent()));

    // Steps that stay inside, and absolute paths below either root, are fine.
    persist_.Save("a/../inside", Note{});
    EXPECT_TRUE(fs::exists(Persistent() / "inside"));
    // Saved by absolute path and found again by the short name "d" under DataPath: both lead to
    // the same record.
    persist_.Save((folder_.Path() / "data" / "d").string(), Note{});
    EXPECT_TRUE(persist_.Exists("d", SavePath::DataPath));
    // The target lies below the persistent root, yet the call is refused: a relative identifier is
    // held to the root it was asked for, while an absolute path may be below either.
    EXPECT_THROW(persist_.Save("../persistent/x", Note{}, SavePath::DataPath), IdentifierOutsideRootsError);
}

TEST_F(PersistManagerTest, AFailedWriteKeepsTheOldRecordAndReachesTheCaller) {
    persist_.Save("Kept", Note{});
    // Returning false stops the replacement just before the rename, when the new text has not yet
    // taken the place of the old.
    Io::Files::Testing::SetBeforeRenameHook([](const fs::path&, const fs::path&) { return false; });
    Note changed;
    changed.Count = 99;
    EXPECT_THROW(persist_.Save("Kept", changed), std::runtime_error);
    // No destructor clears this hook, so it has to go before the test ends. EXPECT_THROW carries
    // on after a failure, so this line is reached either way.
    Io::Files::Testing::SetBeforeRenameHook({});
    EXPECT_EQ(persist_.Load<Note>("Kept")->Count, 3);
}

TEST_F(PersistManagerTest, AnEmptyIdentifierIsRefused) {
    EXPECT_THROW(persist_.Save("", Note{}), ArgumentNullError);
    EXPECT_THROW(persist_.Load<Note>(""), ArgumentNullError);
    EXPECT_THROW(persist_.Exists(""), ArgumentNullError);
    EXPECT_THROW(persist_.Delete(""), ArgumentNullError);
}

TEST_F(PersistManagerTest, ShortFormsTakeTheirParameterAndTheRestFromTheSettings) {
    auto xml = std::make_shared<Serializers::XmlSerializer>();
    // The serializer is passed to the save and again to the load; the other calls use the one from
    // the settings.
    persist_.Save("x", Note{}, xml);
    EXPECT_TRUE(FileText(Persistent() / "x").starts_with(kBom + "<?xml"));
    EXPECT_EQ(persist_.Load<Note>("x", xml)->Count, 3);

    persist_.Save("d", Note{}, SavePath::DataPath);
    EXPECT_TRUE(fs::exists(folder_.Path() / "data/d"));
    // The roots are separate: "d" exists under DataPath and not under the default root.
    EXPECT_FALSE(persist_.Exists("d"));
    EXPECT_TRUE(persist_.Exists("d", SavePath::DataPath));

    const std::string absolute = (Persistent() / "elsewhere").string();
    persist_.Save(absolute, Note{});
    EXPECT_TRUE(fs::exists(absolute));

    persist_.Delete("x");
    EXPECT_FALSE(persist_.Exists("x"));
    persist_.DeleteAll(SavePath::DataPath);
    // is_empty throws for a missing path, so this also asks that DeleteAll keeps the folder and
    // removes only what is in it.
    EXPECT_TRUE(fs::is_empty(folder_.Path() / "data"));
    EXPECT_THROW(persist_.DeleteAll(static_cast<SavePath>(7)), std::invalid_argument);
}

TEST_F(PersistManagerTest, TheCipherStoresNoClearTextAndNeedsItsPassword) {
    persist_.SetEncodePassword("0123456789");
    Note secret;
    secret.Name = "plain words";
    // The flag turns the cipher on for this save, with the password taken from the setting; the
    // load below passes the password itself.
    persist_.Save("c", secret, true);
    const std::string stored = FileText(Persistent() / "c");
    EXPECT_TRUE(stored.starts_with(kBom));
    EXPECT_EQ(stored.find("plain"), std::string::npos);
    EXPECT_EQ(persist_.Load<Note>("c", true, "0123456789")->Name, "plain words");

    Core::LogCapture log;
    // A wrong password counts as an unreadable record: the load gives null and the stored file is
    // moved aside, so "c" is gone afterwards even for a caller with the right password.
    EXPECT_EQ(persist_.Load<Note>("c", true, "wrong pass"), nullptr);
    EXPECT_TRUE(fs::exists(Persistent() / "c.corrupt"));

    persist_.SetEncodePassword("");
    EXPECT_THROW(persist_.Save("c", secret, true), std::invalid_argument);
}

TEST_F(PersistManagerTest, NotificationsCarryTheRecordAndMayUnsubscribeThemselves) {
    std::vector<std::string> seen;
    // Declared apart from its assignment so that the callback can refer to it and end its own
    // subscription while the notification is still running.
    Core::Subscription saved;
    saved = persist_.AddOnSaved([&](const PersistEventArgs& e) {
        seen.push_back(e.identifier + ":" + std::to_string(e.As<Note>()->Count));
        saved.Reset();
    });
    Core::Subscription loaded =
        persist_.AddOnLoaded([&](const PersistEventArgs& e) { seen.push_back("loaded " + e.identifier); });
    persist_.Save("n", Note{});
    // Brings no second "n:3" because the subscription is gone, not because the bytes are
    // unchanged: a save that writes nothing still notifies.
    persist_.Save("n", Note{});
    persist_.Load<Note>("n");
    EXPECT_EQ(seen, (std::vector<std::string>{"n:3", "loaded n"}));
}

TEST_F(PersistManagerTest, WithoutFileAccessEachRecordIsOnePreferenceValue) {
    auto store = std::make_shared<Io::Preferences>(Persistent() / "prefs.json");
    PersistManager persist(store);
    EXPECT_FALSE(persist.IOSupported());
    persist.Save("p", Note{});
    // The key is the full path the file would have had, so it can also be used below to check that
    // no such file exists.
    const std::string key = Persistent().string() + "/p";
    // The stored value carries no byte order mark, unlike the text of a record file.
    EXPECT_EQ(store->GetString(key), "{\"Count\":3,\"Name\":\"n\"}");
    EXPECT_TRUE(persist.Exists("p"));
    EXPECT_EQ(persist.Load<Note>("p")->Count, 3);
    EXPECT_FALSE(fs::exists(key));

    store->SetString(key, "{");
    Core::LogCapture log;
    EXPECT_EQ(persist.Load<Note>("p"), nullptr);
    // The same treatment as with files: the bad text moves to the key with ".corrupt" added, and
    // the original key is free again.
    EXPECT_EQ(store->GetString(key + ".corrupt"), "{");
    EXPECT_FALSE(persist.Exists("p"));
}

TEST(SimpleEncoder, RoundTripsWithFreshSaltAndRefusesBadInput) {
    Encoders::SimpleEncoder encoder;
    // The last character takes two bytes in UTF-8, so the round trip also covers bytes outside
    // ASCII.
    const std::string a = encoder.Encode("secret text \xC3\xA9", "pw");
    const std::string b = encoder.Encode("secret text \xC3\xA9", "pw");
    EXPECT_NE(a, b);
    EXPECT_EQ(encoder.Decode(a, "pw"), "secret text \xC3\xA9");
    // 32 bytes of salt, 32 of vector, and whole 32-byte cipher blocks.
    const std::string raw = *Io::Crypto::Base64Decode(a);
    // The text has 14 bytes, which padding brings up to one block: 64 + 32 = 96.
    EXPECT_EQ(raw.size(), 64u + 32u);
    EXPECT_THROW(encoder.Decode(a, "other"), std::runtime_error);
    EXPECT_THROW(encoder.Decode("not base64!", "pw"), std::runtime_error);
    // Valid Base64 and long enough for the salt and the vector, but with no cipher block after
    // them.
    EXPECT_THROW(encoder.Decode(Io::Crypto::Base64Encode(std::string(64, 'x')), "pw"), std::runtime_error);
}

}  // namespace
