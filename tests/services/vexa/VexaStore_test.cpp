/*
 * Runs the store and the achievement manager over one preferences store and checks values,
 * registry text and log lines together. A write through the store puts the value under a VEXA_
 * name and enters that name with a type number in the comma-terminated list VEXA_all_keys, whose
 * order GetAll follows. The manager writes through the same store, so its counters appear there in
 * the order of their first write. The open count exists once the manager is constructed, but the
 * active day needs the loop to run until the time reply arrives.
 */
#include "services/vexa/VexaStore.h"

#include <gtest/gtest.h>

#include "VexaFixture.h"
#include "services/vexa/VexaAchievementManager.h"

namespace VexaTest {
namespace {

using VexaNS::CoinRuleType;
using VexaNS::VexaAchievementManager;
using VexaNS::VexaStore;
using Listing = std::vector<std::pair<std::string, std::string>>;

class VexaStoreTest : public VexaFixture {
protected:
    // Reads the list straight from the preferences, past the store, so the stored text is compared
    // with its prefixes and type numbers.
    std::string Registry() const { return prefs_->GetString("VEXA_all_keys"); }
};

TEST_F(VexaStoreTest, FirstRunRegistersOpenTimesThenTheActiveDayAndFlushesIt) {
    HttpDouble server;
    VexaAchievementManager manager(MakeHost(server.BaseUrl()));
    EXPECT_EQ(Registry(), "VEXA_open_times#1,");
    EXPECT_EQ(manager.GetOpenTimes(), 1);

    // The time answer 1700000000123 ms is 2023-11-14 22:13:20 UTC.
    ASSERT_TRUE(loop_.RunUntil([&] { return manager.GetActiveDay() == 1; }, 2000));
    EXPECT_EQ(Registry(), "VEXA_open_times#1,VEXA_active_day#1,VEXA_last_date#2,");
    EXPECT_EQ(VexaStore::GetString("last_date"), "2023-11-14");
    EXPECT_TRUE(Logged("vexa:call timestamp succes and get 2023-11-14"));

    // The active-day rule flushed: another store opened on the file sees the whole state.
    Io::Preferences onDisk(PrefsFile());
    EXPECT_EQ(onDisk.GetInt("VEXA_open_times"), 1);
    EXPECT_EQ(onDisk.GetInt("VEXA_active_day"), 1);
    EXPECT_EQ(onDisk.GetString("VEXA_last_date"), "2023-11-14");
    EXPECT_EQ(onDisk.GetString("VEXA_all_keys"), "VEXA_open_times#1,VEXA_active_day#1,VEXA_last_date#2,");
}

TEST_F(VexaStoreTest, BalancesCountersAndTheirListing) {
    HttpDouble server;
    server.SetTimestampReply(Reply::Status(500));  // no active day: the listing stays short
    VexaAchievementManager manager(MakeHost(server.BaseUrl()));
    loop_.RunFrames(2);
    EXPECT_TRUE(Logged("vexa:cal timestamp error 500 "));

    // A Rand amount counts in both the total and the rand balance. Halves are exact in binary, so
    // these float sums can be compared with plain equality.
    manager.AddCashWithType(CoinRuleType::Rand, "PayPal", 0.5f)
        .AddCashWithType(CoinRuleType::Rand, "PayPal", 0.5f);
    EXPECT_EQ(manager.GetCash("PayPal"), 1.0f);
    EXPECT_EQ(manager.GetRandCash("PayPal"), 1.0f);
    EXPECT_TRUE(Logged("vexa:adding cash type:Rand total add:0.5 now:1 rand add:0.5 now:1"));

    manager.SubCash("PayPal", 1.5f);
    EXPECT_EQ(manager.GetCash("PayPal"), -0.5f);
    EXPECT_EQ(manager.GetRandCash("PayPal"), 0.0f);  // never below 0
    EXPECT_TRUE(Logged("vexa:subing cash  add:1.5 total  now:-0.5 rand now:0"));

    // A Fixed amount goes to the total alone and creates no rand key, so Amazon has a single row
    // in the listing below.
    manager.AddCashWithType(CoinRuleType::Fixed, "Amazon", 2.0f);
    EXPECT_FALSE(prefs_->HasKey("VEXA_rand_cash_amount_Amazon"));

    manager.SaveReviewID("a").SaveReviewID("b");
    manager.SetLevel(4);
    manager.SetLevel(5);  // rewriting a key does not register it again
    // Seven digits are enough to read 0.1f back, but 0.3333333 parses to a different float than
    // 1.0f / 3.0f, so that value is listed with nine: 0.333333343. Nine digits for 0.1f would show
    // 0.100000001.
    VexaStore::SetFloat("third", 1.0f / 3.0f);
    VexaStore::SetFloat("tenth", 0.1f);

    EXPECT_EQ(VexaStore::GetAll(), (Listing{{"VEXA_open_times", "1"},
                                            {"VEXA_cash_amount_PayPal", "-0.5"},
                                            {"VEXA_rand_cash_amount_PayPal", "0"},
                                            {"VEXA_cash_amount_Amazon", "2"},
                                            {"VEXA_review_ids", ",a,b"},
                                            {"VEXA_cp_level", "5"},
                                            {"VEXA_third", "0.333333343"},
                                            {"VEXA_tenth", "0.1"}}));
    EXPECT_EQ(manager.GetAllAchievement(), VexaStore::GetAll());
}

TEST_F(VexaStoreTest, KeysNeverWrittenGiveTheirDefaults) {
    EXPECT_EQ(VexaStore::GetInt("active_day"), 0);
    EXPECT_EQ(VexaStore::GetString("last_date", "0000-00-00"), "0000-00-00");
    EXPECT_EQ(VexaStore::GetFloat("cash_amount_Nowhere"), 0.0f);
    EXPECT_TRUE(VexaStore::GetAll().empty());
    // Reads must not register anything: after the gets above even the list itself has not been
    // created.
    EXPECT_FALSE(prefs_->HasKey("VEXA_all_keys"));
}

TEST_F(VexaStoreTest, RegistryEntriesAreMatchedWhole) {
    // "VEXA_x_VEXA_cp_level#1," holds the text of the entry "VEXA_cp_level#1,": it must not hide it.
    VexaStore::SetInt("x_VEXA_cp_level", 7);
    VexaStore::SetInt("cp_level", 3);
    // A "#" inside a name, and one name written with two types.
    VexaStore::SetString("a#b", "hash");
    // The second write replaces both value and type, so the listing has one row for the name, read
    // as the float 2.5 and not as the int 1.
    VexaStore::SetInt("dup", 1);
    VexaStore::SetFloat("dup", 2.5f);

    EXPECT_EQ(VexaStore::GetAll(), (Listing{{"VEXA_x_VEXA_cp_level", "7"},
                                            {"VEXA_cp_level", "3"},
                                            {"VEXA_a#b", "hash"},
                                            {"VEXA_dup", "2.5"}}));
}

// The comma ends an entry in the list, so such a name would be split in two when read back. The
// value stays readable by its key, and keys written afterwards still register.
TEST_F(VexaStoreTest, AKeyWithACommaIsStoredButNotRegistered) {
    VexaStore::SetFloat("cash_amount_a,b", 1.0f);
    VexaStore::SetInt("open_times", 1);
    EXPECT_EQ(VexaStore::GetFloat("cash_amount_a,b"), 1.0f);
    EXPECT_EQ(VexaStore::GetAll(), (Listing{{"VEXA_open_times", "1"}}));
    EXPECT_TRUE(log_.Contains(Core::LogLevel::Error, "a key with a comma cannot be registered"));
}

}  // namespace
}  // namespace VexaTest
