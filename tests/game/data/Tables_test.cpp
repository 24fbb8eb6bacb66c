/*
 * Loads the game's configuration tables from bytes held in memory and checks their order, lookups,
 * printed form and failures. SetUp builds the table files from the committed JSON sources into
 * files_. A test may replace one of them with bytes from Written, and then constructs cfg::Tables
 * with Loader, which serves files_ by name and notes the requests in loaded_. A failing load has
 * to throw out of the constructor and leave an error in the log that names the table.
 */
#include "game/data/Tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tools/tables/ByteWriter.h"
#include "tools/tables/TableTool.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// text, which then goes on to BuildTable.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The table files built from the committed sources, by file name; a test changes one and loads them all.
class TablesTest : public ::testing::Test {
protected:
    // Also called by tests in the middle of their run, to put good bytes back after they damaged a
    // file. It overwrites the entries of files_ but does not clear loaded_.
    void SetUp() override {
        for (const char* name : cfg::Tables::FileNames) {
            Core::Result<std::string> built =
                Tools::BuildTable(name, ReadText(std::filesystem::path(TILECHAIN_SOURCE_DIR) / "data/tables" /
                                                 (std::string(name) + ".json")));
            ASSERT_TRUE(built.ok()) << built.status().ToString();
            files_[name] = *std::move(built);
        }
    }

    cfg::Tables::Loader Loader() {
        return [this](const std::string& name) {
            // Noted before the lookup, so the last entry names the table that was being loaded
            // even when the asset is missing and the next lines throw.
            loaded_.push_back(name);
            auto it = files_.find(name);
            if (it == files_.end()) {
                throw std::runtime_error("no asset " + name);
            }
            return cfg::ByteReader(it->second);
        };
    }

    // Takes a plain function pointer, so the lambdas passed in cannot capture anything; outside
    // values have to be copied in by other means.
    static std::string Written(void (*write)(Tools::ByteWriter&)) {
        Tools::ByteWriter w;
        write(w);
        return w.Bytes();
    }

    std::map<std::string, std::string> files_;
    std::vector<std::string> loaded_;
};

TEST_F(TablesTest, LoadsTheNineTablesInOrder) {
    cfg::Tables tables(Loader());
    EXPECT_THAT(loaded_, ::testing::ElementsAre("localization_tblocalization", "localization_tbfont",
                                                "game_tbdailyconfig", "game_tbtask", "game_tbglobalconfig",
                                                "game_tbpayline", "game_tblotto", "game_tbredeemgift",
                                                "game_tbredpoint"));
    EXPECT_FALSE(tables.TbGlobalConfig().TestMode());
    EXPECT_EQ(tables.TbGlobalConfig().DailyBtnDelayDur(), 60);
    const cfg::Game::VexaTask& first = tables.TbTask().DataList().front();
    EXPECT_EQ(first.DayNo(), 1);
    EXPECT_EQ(tables.TbTask().Get(first.Id()).Desc(), first.Desc());
    EXPECT_EQ(tables.TbRedPoint().Lotto(), "Main.Lotto");
}

TEST_F(TablesTest, KeepsMapRowsInFileOrderAndByKey) {
    files_["game_tblotto"] = Written([](Tools::ByteWriter& w) {
        w.WriteInt(2);
        // The ids go down on purpose: the list must keep 7 before 3, which sorting by key would
        // turn round.
        for (int id : {7, 3}) {
            w.WriteInt(id);
            w.WriteInt(5);
            w.WriteInt(1);
            w.WriteInt(id * 100);
        }
    });
    cfg::Tables tables(Loader());
    const cfg::Game::TbLotto& lotto = tables.TbLotto();
    ASSERT_EQ(lotto.DataList().size(), 2u);
    EXPECT_EQ(lotto.DataList()[0].Id(), 7);
    EXPECT_EQ(lotto.DataList()[1].Id(), 3);
    EXPECT_EQ(lotto.DataMap().size(), 2u);
    // The row with id 3 was written with 3 * 100 = 300, so the lookup goes by key and not by
    // position. For the absent id 4, GetOrDefault gives null and Get throws.
    EXPECT_EQ(lotto[3].Reward(), 300);
    EXPECT_EQ(lotto.GetOrDefault(4), nullptr);
    EXPECT_THROW(lotto.Get(4), std::out_of_range);
    EXPECT_EQ(lotto.Get(7).ToString(), "{ Id:7,NormalBall:5,ColorBall:1,Reward:700,}");
}

TEST_F(TablesTest, AMapTableWithoutRowsIsEmpty) {
    // A negative row count is treated like 0: the load succeeds with an empty list and an empty
    // map.
    for (int count : {0, -3}) {
        files_["game_tbtask"] = Written(count == 0 ? [](Tools::ByteWriter& w) { w.WriteInt(0); }
                                                   : [](Tools::ByteWriter& w) { w.WriteInt(-3); });
        cfg::Tables tables(Loader());
        EXPECT_TRUE(tables.TbTask().DataList().empty()) << count;
        EXPECT_TRUE(tables.TbTask().DataMap().empty()) << count;
    }
}

TEST_F(TablesTest, AOneRowTableNeedsExactlyOneRow) {
    struct Case {
        const char* file;
        std::string bytes;
    };
    const std::string global = files_["game_tbglobalconfig"];
    const std::string redPoint = files_["game_tbredpoint"];
    // The files begin with a one-byte row count, which substr(1) cuts off. In the "\x02" cases the
    // count becomes 2 and the single row follows twice, so both rows are complete and only their
    // number is wrong.
    const Case cases[] = {
        {"game_tbglobalconfig", "\x00" + global.substr(1)},
        {"game_tbglobalconfig", "\x02" + global.substr(1) + global.substr(1)},
        {"game_tbredpoint", std::string(1, '\0')},
        {"game_tbredpoint", "\x02" + redPoint.substr(1) + redPoint.substr(1)},
    };
    for (const Case& c : cases) {
        // Puts the previous case's file back, so that just one table is wrong in each turn.
        SetUp();
        files_[c.file] = c.bytes;
        Core::LogCapture log;
        try {
            cfg::Tables tables(Loader());
            // Reached only when the constructor did not throw, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << c.file << " loaded";
        } catch (const cfg::SerializationError& e) {
            EXPECT_STREQ(e.what(), "table mode=one, but size != 1");
        }
        // The exception text is the same for both tables, so the log is what tells which file
        // failed.
        EXPECT_TRUE(log.Contains(Core::LogLevel::Error, c.file));
    }
}

TEST_F(TablesTest, ADuplicateKeyFailsTheLoad) {
    files_["game_tbredeemgift"] = Written([](Tools::ByteWriter& w) {
        w.WriteInt(2);
        for (int i = 0; i < 2; ++i) {
            w.WriteInt(4);  // Id
            // The two rows differ here (0 and 1) and share Id 4, so it is the key alone that makes
            // them duplicates.
            w.WriteInt(i);  // Sort
            w.WriteInt(static_cast<int32_t>(cfg::Game::CurrencyType::PS5));
            w.WriteInt(100);
            w.WriteString("PS5");
            w.WriteString("redeem_gift_ps5");
        }
    });
    Core::LogCapture log;
    EXPECT_THROW(cfg::Tables{Loader()}, cfg::SerializationError);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "game_tbredeemgift"));
    // Nothing after the failing table is read.
    EXPECT_EQ(loaded_.back(), "game_tbredeemgift");
}

TEST_F(TablesTest, AStringKeyedTableRefusesADuplicateKeyToo) {
    files_["localization_tblocalization"] = Written([](Tools::ByteWriter& w) {
        // The rows carry different texts, "a" and "b", under one key; neither replaces the other,
        // the load fails instead.
        w.WriteInt(2);
        for (const char* en : {"a", "b"}) {
            w.WriteString("KEY");
            w.WriteString(en);
            w.WriteString(en);
        }
    });
    Core::LogCapture log;
    EXPECT_THROW(cfg::Tables{Loader()}, cfg::SerializationError);
}

TEST_F(TablesTest, LowersAListCountToTheBytesLeft) {
    // One font row whose material count claims far more entries than the file holds: three bytes are
    // left, so the list gets three elements (three empty texts), and the load succeeds.
    files_["localization_tbfont"] = Written([](Tools::ByteWriter& w) {
        w.WriteInt(1);
        w.WriteString("Default");
        w.WriteString("Fonts/Main");
        // An entry takes at least one byte, so a count above the bytes left cannot be true. It is
        // lowered from 200000000 to 3 before the entries are read.
        w.WriteSize(200000000);
        w.WriteString("");
        w.WriteString("");
        w.WriteString("");
    });
    cfg::Tables tables(Loader());
    EXPECT_THAT(tables.TbFont().Get("Default").Materials(), ::testing::ElementsAre("", "", ""));
}

TEST_F(TablesTest, IgnoresBytesAfterTheLastRow) {
    files_["game_tbredpoint"] += "trailing bytes";
    files_["game_tbtask"] += std::string(3, '\xF0');
    cfg::Tables tables(Loader());
    EXPECT_EQ(tables.TbRedPoint().Daily(), "Main.Daily");
    EXPECT_FALSE(tables.TbTask().DataList().empty());
}

TEST_F(TablesTest, ATruncatedFileOrAMissingAssetFailsTheLoad) {
    const std::string task = files_["game_tbtask"];
    // One byte less leaves the last row's final value incomplete, so the reader runs into the end
    // of the data.
    files_["game_tbtask"] = task.substr(0, task.size() - 1);
    {
        Core::LogCapture log;
        EXPECT_THROW(cfg::Tables{Loader()}, cfg::SerializationError);
        EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "game_tbtask"));
    }
    // Needed before the second half: game_tbtask is loaded ahead of game_tblotto, so a file still
    // cut short would fail first and the missing asset would never be asked for.
    SetUp();
    files_.erase("game_tblotto");
    Core::LogCapture log;
    // The exception thrown by the loader itself comes through to the caller, after the table's
    // name was logged.
    EXPECT_THROW(cfg::Tables{Loader()}, std::runtime_error);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "game_tblotto"));
}

TEST_F(TablesTest, PrintsRowsFieldByField) {
    cfg::Tables tables(Loader());
    // A comma follows every field, the last one too, and nested rows print in the same form inside
    // the list brackets.
    EXPECT_EQ(tables.TbPayline().Get(1).ToString(),
              "{ Id:1,Mtx:[{ PayArr:[0,0,0,0,0],},{ PayArr:[1,1,1,1,1],},{ PayArr:[0,0,0,0,0],}],"
              "LineColor:#f1c95d,}");
    EXPECT_EQ(tables.TbRedeemGift().Get(1).ToString(),
              "{ Id:1,Sort:1,Currency:PS5,RedeemCount:300,ItemName:PS5,Icon:redeem_gift_ps5,}");
    // The length counts bytes, not characters: the eight Chinese characters take 3 bytes each in
    // UTF-8, 24 in all, and the other nine characters bring it to 33.
    EXPECT_EQ(tables.TbGlobalConfig().Data().ToString().substr(0, 33), "{ 初始金币:0,广告金币:100");
}

}  // namespace
