/*
 * Exercises the typed key-value store through its file: a test sets values, saves or destroys the
 * store, then opens a second one on the same path to see what really reached the disk. Other tests
 * put a damaged file in place first, or block the save, and check what is kept, moved aside and
 * logged. The fixture has the same name as the class under test, so the store's type is written
 * Io::Preferences. Opening reads the file at once, which is why a LogCapture has to exist before
 * Open() when load errors matter.
 */
#include "platform/io/Preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>

#include "platform/core/Log.h"
#include "platform/io/Files.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Core::LogCapture;
using Core::LogLevel;

uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

class Preferences : public testing::Test {
protected:
    // The "data" folder is not created here, so a first Save() has to make it.
    fs::path File() const { return dir_ / "data" / "preferences.json"; }
    std::unique_ptr<Io::Preferences> Open() { return std::make_unique<Io::Preferences>(File()); }
    // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end of
    // the statement, so the content is on file before a following Open().
    void PutFile(const std::string& bytes) {
        fs::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << bytes;
    }

    TestSupport::TempFolder dir_;
};

// Values that a text format easily damages. 16777217 is 2^24 + 1, which a float can't hold, so the
// literal is already rounded to 16777216. The infinities and NaNs have no JSON number, and the two
// NaN patterns check that payload and sign survive.
const float kFloats[] = {
    0.1f,
    1.0f / 3.0f,
    -0.0f,
    16777217.0f,
    std::numeric_limits<float>::max(),
    std::numeric_limits<float>::lowest(),
    std::numeric_limits<float>::min(),
    std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::bit_cast<float>(0x7fc00001u),  // a NaN with a payload
    std::bit_cast<float>(0xffbfffffu),  // a negative signalling NaN
};

TEST_F(Preferences, ValuesSurviveAReopenWithTheirTypes) {
    {
        auto prefs = Open();
        prefs->SetInt("VEXA_open_times", 3);
        prefs->SetInt("min", std::numeric_limits<int32_t>::min());
        prefs->SetInt("max", std::numeric_limits<int32_t>::max());
        prefs->SetString("VEXA_last_date", "2023-11-14");
        prefs->SetString("VEXA_review_ids", ",r1,r2");
        prefs->SetString("tricky", "quote\" backslash\\ tab\t nul\0 caf\xc3\xa9 \xf0\x9f\x98\x80");
        prefs->SetString("empty", "");
        prefs->SetString("k\xc3\xa9y", "non-ASCII key");
        for (std::size_t i = 0; i < std::size(kFloats); ++i) {
            prefs->SetFloat("float" + std::to_string(i), kFloats[i]);
        }
        // The block ends the first store's life, so the values below can come from the file alone.
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("VEXA_open_times"), 3);
    EXPECT_EQ(prefs->GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(prefs->GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(prefs->GetString("VEXA_last_date", "0000-00-00"), "2023-11-14");
    EXPECT_EQ(prefs->GetString("VEXA_review_ids"), ",r1,r2");
    EXPECT_EQ(prefs->GetString("tricky"), "quote\" backslash\\ tab\t nul\0 caf\xc3\xa9 \xf0\x9f\x98\x80");
    // An empty string is a stored value, not a missing key: HasKey is true and the default is not
    // used.
    EXPECT_TRUE(prefs->HasKey("empty"));
    EXPECT_EQ(prefs->GetString("empty", "default"), "");
    EXPECT_EQ(prefs->GetString("k\xc3\xa9y"), "non-ASCII key");
    for (std::size_t i = 0; i < std::size(kFloats); ++i) {
        SCOPED_TRACE(i);
        // The default 7.0f does not occur in kFloats, so a lost key can't pass for a match.
        EXPECT_EQ(Bits(prefs->GetFloat("float" + std::to_string(i), 7.0f)), Bits(kFloats[i]));
    }
    // Types stay apart after the reopen: an integer is no float and no text.
    EXPECT_EQ(prefs->GetFloat("VEXA_open_times", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetString("VEXA_open_times", "none"), "none");
    EXPECT_EQ(prefs->GetInt("float0", -1), -1);
    EXPECT_EQ(prefs->GetInt("VEXA_last_date", -1), -1);
}

// The three typed getters share one set of keys. Setting a key under another type drops the
// earlier value, and a getter of the wrong type gives its default, as for a missing key.
TEST_F(Preferences, AKeyHoldsOneTypedValue) {
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("k"));
    EXPECT_EQ(prefs->GetInt("k", 5), 5);
    EXPECT_EQ(prefs->GetFloat("k", 0.5f), 0.5f);
    EXPECT_EQ(prefs->GetString("k", "d"), "d");

    prefs->SetInt("k", 1);
    prefs->SetFloat("k", 2.5f);  // replaces the integer
    EXPECT_TRUE(prefs->HasKey("k"));
    EXPECT_EQ(prefs->GetInt("k", -1), -1);
    EXPECT_EQ(prefs->GetFloat("k"), 2.5f);
    ASSERT_TRUE(prefs->Save());

    // The first store is still alive here, so this reads what Save() wrote and not a write made on
    // destruction.
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("k", -1), -1);
    EXPECT_EQ(reopened->GetFloat("k"), 2.5f);
}

TEST_F(Preferences, DeletionsReachTheFile) {
    {
        auto prefs = Open();
        prefs->SetInt("a", 1);
        prefs->SetInt("b", 2);
        prefs->SetString("c", "3");
        ASSERT_TRUE(prefs->Save());
        // "a" is already in the file, so the second Save() must rewrite it without the key.
        // Deleting a key that does not exist does no harm.
        prefs->DeleteKey("a");
        prefs->DeleteKey("never there");
        ASSERT_TRUE(prefs->Save());
    }
    {
        auto prefs = Open();
        EXPECT_FALSE(prefs->HasKey("a"));
        EXPECT_EQ(prefs->GetInt("b"), 2);
        prefs->DeleteAll();
        // DeleteAll() shows in memory at once; the Save() after it carries the change to the file.
        EXPECT_FALSE(prefs->HasKey("b"));
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_FALSE(prefs->HasKey("c"));
}

TEST_F(Preferences, SaveCreatesTheFolderAndAnOwnerOnlyFile) {
    auto prefs = Open();
    prefs->SetInt("a", 1);
    ASSERT_TRUE(prefs->Save());
    struct stat info {};
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    // The mask drops the file-type bits. 0600 is read and write for the owner alone; a plain
    // stream under the common umask 022 would leave 0644.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(Preferences, PendingChangesAreWrittenAtANormalExit) {
    // The temporary pointer dies at the end of this statement, so the store's destructor has
    // written the file before the next line opens it.
    Open()->SetInt("open_times", 1);  // no Save(): the store goes away as at exit
    EXPECT_EQ(Open()->GetInt("open_times"), 1);
}

// One bad entry condemns the whole file: nothing is loaded from it, its bytes move unchanged to a
// ".corrupt" neighbour, and the store goes on empty and can be saved.
TEST_F(Preferences, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The rows show the accepted layout from its edges: an object with the sections int, float and
    // string, each mapping keys to values, and no other section. 2147483648 is one more than the
    // largest 32-bit integer. In the last row the byte order mark is harmless and the text after
    // the object is what gets the file refused.
    const char* const kBadFiles[] = {
        "{",
        "not json",
        "[]",
        R"({"int":{"a":1.5}})",  // a fraction where an integer belongs
        R"({"int":{"a":2147483648}})",
        R"({"int":{"a":18446744073709551615}})",  // must not wrap to -1  // beyond 32 bits
        R"({"float":{"a":0.5}})",                 // floats are stored as texts
        R"({"float":{"a":"0.5x"}})",
        R"({"string":{"a":7}})",
        R"({"int":{"a":1},"string":{"a":"x"}})",  // one key with two values
        R"({"double":{"a":"1"}})",
        "\xEF\xBB\xBF{\"int\":{\"a\":1}} trailing",
    };
    for (const char* bad : kBadFiles) {
        SCOPED_TRACE(bad);
        PutFile(bad);
        // Clears the copy left by the previous row, so the one read below belongs to this row. The
        // path is copied first because += changes its left side.
        fs::remove(fs::path(File()) += ".corrupt");
        LogCapture log;
        {
            auto prefs = Open();
            EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
            EXPECT_FALSE(prefs->HasKey("a"));
            EXPECT_EQ(Io::Files::Read(fs::path(File()) += ".corrupt").value_or("<unreadable>"), bad);
            // Moved, not copied: the original name is free again for the save that follows.
            EXPECT_EQ(Io::Files::Read(File()).status().kind(), Core::StatusKind::NotFound);
            prefs->SetInt("fresh", 1);
            EXPECT_TRUE(prefs->Save());
        }
        EXPECT_EQ(Open()->GetInt("fresh"), 1);
    }
}

TEST_F(Preferences, LogLinesNeverCarryStoredValues) {
    // The text where an integer belongs makes the load fail and log, while the string section
    // holds a value that must stay out of that message.
    PutFile(R"({"string":{"VEXA_account":"someone@example.com"},"int":{"x":"oops"}})");
    LogCapture log;
    auto prefs = Open();
    prefs->SetString("VEXA_bad", "bad \xff byte but secret@example.com");
    // Without this check the loop would pass on an empty log and prove nothing.
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("example.com"), std::string::npos) << line.text;
    }
}

// The JSON writers turn broken bytes into U+FFFD, so such a text would read back changed. The
// setter therefore returns false and stores nothing, for a bad key as well as a bad value, and the
// key stays usable.
TEST_F(Preferences, TextsThatAreNotUtf8AreRefusedNotMangled) {
    LogCapture log;
    auto prefs = Open();
    EXPECT_FALSE(prefs->SetString("k", "a\xff"));
    EXPECT_FALSE(prefs->SetInt("\xc0\xaf", 1));
    EXPECT_FALSE(prefs->HasKey("k"));
    EXPECT_TRUE(log.Any(LogLevel::Error));
    EXPECT_TRUE(prefs->SetString("k", "ok"));
    EXPECT_EQ(prefs->GetString("k"), "ok");
}

TEST_F(Preferences, FailedSaveKeepsTheValuesForALaterSave) {
    // A file where the folder should be makes the save fail.
    std::ofstream(dir_ / "data") << "in the way";
    LogCapture log;
    auto prefs = Open();
    prefs->SetFloat("VEXA_cash_amount_PayPal", 1.5f);
    EXPECT_FALSE(prefs->Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences"));
    EXPECT_EQ(prefs->GetFloat("VEXA_cash_amount_PayPal"), 1.5f);

    fs::remove(dir_ / "data");
    // No setter runs between the two saves, so the failed one must have left the change marked as
    // pending.
    EXPECT_TRUE(prefs->Save());
    EXPECT_EQ(Open()->GetFloat("VEXA_cash_amount_PayPal"), 1.5f);
}

TEST_F(Preferences, InterruptedSaveKeepsThePreviousFile) {
    auto prefs = Open();
    prefs->SetInt("VEXA_active_day", 1);
    ASSERT_TRUE(prefs->Save());

    LogCapture log;
    // Returning false stops the save just before the new file takes the old one's place, as a
    // crash at that moment would.
    Io::Files::Testing::SetBeforeRenameHook([](const fs::path&, const fs::path&) { return false; });
    prefs->SetInt("VEXA_active_day", 2);
    EXPECT_FALSE(prefs->Save());
    // The hook is set for the whole program, not for one store, so it has to be cleared before
    // other stores save. The check above is an EXPECT, which goes on after a failure, so this line
    // is still reached.
    Io::Files::Testing::SetBeforeRenameHook({});
    EXPECT_EQ(Io::Preferences(File()).GetInt("VEXA_active_day"), 1);  // the old file, whole
}

}  // namespace
