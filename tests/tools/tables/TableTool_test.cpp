/*
 * Checks the table tool in both directions: building turns a JSON source into table bytes, and
 * dumping turns the bytes back into JSON. The committed sources serve as input for the comparison
 * with the committed byte files and for the round trip. Small edited or handwritten sources cover
 * exact numbers, error messages and the rule that a failed build of the whole set leaves no
 * output. Tests that write files work in a folder of their own, removed before and after each
 * test.
 */
#include "tools/tables/TableTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/data/Tables.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(TILECHAIN_SOURCE_DIR) / "data/tables";
const fs::path kCommitted = fs::path(TILECHAIN_SOURCE_DIR) / "Assets/Asset/GameData";

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class TableToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. The folder is only
        // cleared here, not created, so BuildAll is also tested with an output path that does not
        // exist yet.
        out_ = fs::temp_directory_path() / ("tilechain-tables-" + std::to_string(::getpid()));
        fs::remove_all(out_);
    }
    void TearDown() override { fs::remove_all(out_); }

    fs::path out_;
};

TEST_F(TableToolTest, TheCommittedTableFilesAreTheBuildOfTheirSources) {
    ASSERT_TRUE(Tools::BuildAll(kSources, out_).ok());
    for (const char* name : cfg::Tables::FileNames) {
        const std::string file = std::string(name) + ".bytes";
        // Asserted first because ReadFile would turn a missing file into an empty string and the
        // comparison would then report a misleading difference.
        ASSERT_TRUE(fs::exists(kCommitted / file)) << file;
        EXPECT_EQ(ReadFile(out_ / file), ReadFile(kCommitted / file))
            << file << " differs from the build of data/tables/" << name << ".json";
    }
}

TEST_F(TableToolTest, DumpGivesBackTheSource) {
    for (const char* name : cfg::Tables::FileNames) {
        const std::string source = ReadFile(kSources / (std::string(name) + ".json"));
        const std::string dumped = Tools::DumpTable(name, Tools::BuildTable(name, source).value()).value();
        // ordered_json compares members in their order, so a dump that rearranges fields fails,
        // while spacing does not matter.
        EXPECT_EQ(nlohmann::ordered_json::parse(dumped), nlohmann::ordered_json::parse(source)) << name;
    }
    // Here the text itself is compared, so indentation and line ends must match the source too.
    EXPECT_EQ(Tools::DumpFile(kCommitted / "game_tbredpoint.bytes").value(),
              ReadFile(kSources / "game_tbredpoint.json"));
}

TEST(TableTool, KeepsFloatsAndLongsExact) {
    const std::string global = ReadFile(kSources / "game_tbglobalconfig.json");
    auto j = nlohmann::ordered_json::parse(global);
    // 0.1 has no exact float; widened to double it would print as 0.10000000149011612. The comma
    // in the expected text below rules out such longer digits.
    j["ReelCount"] = 0.1;
    // This is -2^32, whose low 32 bits are all zero: a value cut to 32 bits anywhere on the way
    // would come back as 0.
    j["ReCanRedeemDur"] = -4294967296LL;
    const std::string dumped =
        Tools::DumpTable("game_tbglobalconfig", Tools::BuildTable("game_tbglobalconfig", j.dump()).value())
            .value();
    EXPECT_THAT(dumped, ::testing::HasSubstr("\"ReelCount\": 0.1,"));
    EXPECT_THAT(dumped, ::testing::HasSubstr("\"ReCanRedeemDur\": -4294967296,"));
}

TEST(TableTool, RefusesSourcesThatDoNotFitTheirTable) {
    // A valid row; most cases below spoil one thing in it, so the expected message can come from
    // that fault alone.
    const std::string task = R"({"Id": 1, "Desc": "d", "DayNo": 1, "Type": "AD", "Target": 3})";
    struct Case {
        const char* table;
        std::string source;
        const char* error;
    };
    // Each error is a part of the message, some with the path to the bad value, such as
    // game_tbtask[0].Id. 2147483648 is one above the largest 32-bit integer.
    const Case cases[] = {
        {"game_tbtask", "[" + task + "," + task + "]", "duplicate key 1"},
        {"game_tbtask", R"([{"Id": 1, "Desc": "d", "DayNo": 1, "Type": "AD"}])",
         "field \"Target\" is missing"},
        {"game_tbtask", R"([{"Id": 1, "Desc": "d", "DayNo": 1, "Type": "AD", "Target": 3, "Tagret": 3}])",
         "unknown field \"Tagret\""},
        {"game_tbtask", R"([{"Id": 1, "Desc": "d", "DayNo": 1, "Type": "Ads", "Target": 3}])",
         "game_tbtask[0].Type: expected one of AD, ClearBlock, Merge2048"},
        {"game_tbtask", R"([{"Id": 2147483648, "Desc": "d", "DayNo": 1, "Type": "AD", "Target": 3}])",
         "game_tbtask[0].Id: expected a 32-bit integer"},
        {"game_tbtask", R"([{"Id": 1.5, "Desc": "d", "DayNo": 1, "Type": "AD", "Target": 3}])",
         "expected a 32-bit integer"},
        {"game_tbtask", task, "expected an array of rows"},
        {"game_tbtask", "[" + task, "not valid JSON"},
        {"game_tbredpoint", R"({"Lotto": "a", "Spin": "b", "Timegift": "c", "Daily": 4})",
         "game_tbredpoint.Daily: expected a text"},
        {"localization_tbfont", R"([{"Key": "k", "Font": "f", "Materials": ["a", 1]}])",
         "Materials[1]: expected a text"},
        {"game_tbnothing", "[]", "unknown table \"game_tbnothing\""},
    };
    for (const Case& c : cases) {
        const Core::Result<std::string> built = Tools::BuildTable(c.table, c.source);
        ASSERT_FALSE(built.ok()) << "built: " << c.source;
        EXPECT_THAT(built.status().message(), ::testing::HasSubstr(c.error)) << c.source;
    }
    // The kind tells a malformed source from a table or file that does not exist.
    EXPECT_EQ(Tools::BuildTable("game_tbtask", "[").status().kind(), Core::StatusKind::InvalidArgument);
    EXPECT_EQ(Tools::BuildTable("game_tbnothing", "[]").status().kind(), Core::StatusKind::NotFound);
    EXPECT_EQ(Tools::DumpFile(kCommitted / "game_tbnothing.bytes").status().kind(),
              Core::StatusKind::NotFound);
}

TEST_F(TableToolTest, ABadSourceWritesNoTableFile) {
    const fs::path src = out_ / "src";
    fs::create_directories(src);
    for (const char* name : cfg::Tables::FileNames) {
        fs::copy(kSources / (std::string(name) + ".json"), src);
    }
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // BuildAll reads it. An empty object lacks the table's fields.
    std::ofstream(src / "game_tbredpoint.json", std::ios::trunc) << "{}";
    EXPECT_FALSE(Tools::BuildAll(src, out_ / "bytes").ok());
    // Tables with good sources must not be written either. is_empty throws for a missing path, so
    // the output folder has to exist even after the failure.
    EXPECT_TRUE(fs::is_empty(out_ / "bytes"));
}

}  // namespace
