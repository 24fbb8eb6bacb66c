/*
 * Checks where the host finds its assets, settings and user data. Env stands in for the process
 * environment and Installed builds a small program tree in a temporary folder, so results do not
 * hang on the machine running them. FindAssets and FindConfig share one table of cases,
 * UserDataFolder has its own, and the last test shows Check using such lookups to fill the options
 * still empty.
 */
#include "app/Locations.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/HostOptions.h"
#include "support/TempFolder.h"

namespace Host {
namespace {

namespace fs = std::filesystem;

// The returned function owns the map, so it can outlive the argument. A missing name gives nullopt
// but a variable set to "" gives an empty string, so treating the two alike is left to the lookups
// under test.
Environment Env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    };
}

// An installed tree: <root>/bin for the programs, <root>/share/tilechain with the assets and settings.
struct Installed {
    // root must come before bin and share, whose initializers are built from it.
    TestSupport::TempFolder root;
    fs::path bin = root / "bin";
    fs::path share = root / "share" / "tilechain";
    Installed() {
        fs::create_directories(bin);
        fs::create_directories(share / "Assets" / "Asset");
        fs::create_directories(share / "config");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a lookup runs.
        std::ofstream(share / "config" / "tilechain.json") << "{}";
    }
};

TEST(Locations, AssetsAndSettingsFromTheEnvironmentThenBesideTheProgram) {
    Installed installed;
    TestSupport::TempFolder other;
    std::ofstream(other / "mine.json") << "{}";
    const fs::path nowhere = other / "bin";  // a program folder with nothing installed beside it

    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        fs::path programFolder;
        std::optional<fs::path> assets, config;  // nullopt: NotFound
        const char* says;                        // in the error of the first failure
    };
    // A variable that is set wins, and it does not fall back: when it names nothing, the lookup
    // fails even though the installed tree has both items. An empty variable counts as unset and
    // does fall back. Settings must be a file, so a folder in TILECHAIN_CONFIG fails while the
    // assets of the same row are still found.
    const Case cases[] = {
        {"installed",
         {},
         installed.bin,
         installed.share / "Assets",
         installed.share / "config/tilechain.json",
         ""},
        {"environment wins",
         {{"TILECHAIN_ASSETS", other.Path().string()}, {"TILECHAIN_CONFIG", (other / "mine.json").string()}},
         installed.bin,
         other.Path(),
         other / "mine.json",
         ""},
        {"empty variables are unset",
         {{"TILECHAIN_ASSETS", ""}, {"TILECHAIN_CONFIG", ""}},
         installed.bin,
         installed.share / "Assets",
         installed.share / "config/tilechain.json",
         ""},
        {"environment names nothing",
         {{"TILECHAIN_ASSETS", (other / "gone").string()},
          {"TILECHAIN_CONFIG", (other / "gone.json").string()}},
         installed.bin,
         std::nullopt,
         std::nullopt,
         "TILECHAIN_ASSETS: no asset folder at"},
        {"a config folder is not a file",
         {{"TILECHAIN_CONFIG", other.Path().string()}},
         installed.bin,
         installed.share / "Assets",
         std::nullopt,
         ""},
        {"not installed", {}, nowhere, std::nullopt, std::nullopt, "give --assets or set TILECHAIN_ASSETS"},
        {"no program folder", {}, fs::path(), std::nullopt, std::nullopt, "give --assets"},
    };
    for (const auto& c : cases) {
        const auto assets = FindAssets(Env(c.env), c.programFolder);
        const auto config = FindConfig(Env(c.env), c.programFolder);
        EXPECT_EQ(assets.ok(), c.assets.has_value()) << c.name << ": " << assets.status().ToString();
        EXPECT_EQ(config.ok(), c.config.has_value()) << c.name << ": " << config.status().ToString();
        if (assets.ok() && c.assets) {
            // The path found may be spelled differently, through ".." or a symbolic link, so both
            // sides are resolved and the places are compared, not the spelling.
            EXPECT_EQ(fs::weakly_canonical(*assets), fs::weakly_canonical(*c.assets)) << c.name;
        }
        if (config.ok() && c.config) {
            EXPECT_EQ(fs::weakly_canonical(*config), fs::weakly_canonical(*c.config)) << c.name;
        }
        // The text in says is compared with the assets' error only; for the settings the table
        // checks just whether they were found and where.
        if (!assets.ok()) {
            EXPECT_EQ(assets.status().kind(), Core::StatusKind::NotFound) << c.name;
            EXPECT_NE(assets.status().message().find(c.says), std::string::npos)
                << c.name << ": " << assets.status().message();
        }
    }
}

TEST(Locations, UserDataFolderFollowsXdg) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<fs::path> data;
    };
    // An absolute XDG_DATA_HOME wins and is enough without HOME. When it is empty or relative it
    // is ignored, and HOME gives .local/share: "relative/data" with /home/p ends in
    // /home/p/.local/share/tilechain. With neither variable there is no folder to name.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, fs::path("/x/data/tilechain")},
        {{{"HOME", "/home/p"}}, fs::path("/home/p/.local/share/tilechain")},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, fs::path("/home/p/.local/share/tilechain")},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}},
         fs::path("/home/p/.local/share/tilechain")},
        {{{"XDG_DATA_HOME", "/x/data"}}, fs::path("/x/data/tilechain")},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto data = UserDataFolder(Env(c.env));
        // ASSERT rather than EXPECT: past this line both results hold a value or neither does, so
        // *c.data can be read below.
        ASSERT_EQ(data.ok(), c.data.has_value()) << data.status().ToString();
        if (data.ok()) {
            EXPECT_EQ(*data, *c.data);
        } else {
            // The error has to point to --data, the option that settles the folder without any
            // variable.
            EXPECT_NE(data.status().message().find("--data"), std::string::npos) << data.status().message();
        }
    }
}

// The command line wins over what would be found; what it leaves out is filled in, and an option left
// out with nothing to find is an error before the run.
TEST(Locations, CheckFillsOnlyWhatTheCommandLineLeftOut) {
    Installed installed;
    const Environment env = Env({{"HOME", "/home/p"}});

    HostOptions found;
    // Check fills the options in place, so the same object is read back afterwards.
    ASSERT_TRUE(Check(found, env, installed.bin).ok());
    EXPECT_EQ(found.data, "/home/p/.local/share/tilechain");
    EXPECT_EQ(fs::weakly_canonical(found.assets), fs::weakly_canonical(installed.share / "Assets"));
    EXPECT_EQ(fs::weakly_canonical(found.config),
              fs::weakly_canonical(installed.share / "config/tilechain.json"));

    HostOptions given;
    given.data = "/tmp/d";
    given.assets = "/tmp/a";
    given.config = "/tmp/c.json";
    // With no variables and no program folder a lookup could find nothing, so success here means
    // the given values were enough, and they must come back unchanged.
    ASSERT_TRUE(Check(given, Env({}), fs::path()).ok());
    EXPECT_EQ(given.data, "/tmp/d");
    EXPECT_EQ(given.assets, "/tmp/a");
    EXPECT_EQ(given.config, "/tmp/c.json");

    HostOptions lost;
    // HOME still gives a data folder, so what fails is the search beside a program folder that was
    // never created. The message names --assets although the settings are missing too.
    const Core::Status status = Check(lost, env, installed.root / "elsewhere" / "bin");
    EXPECT_EQ(status.kind(), Core::StatusKind::NotFound);
    EXPECT_NE(status.message().find("--assets"), std::string::npos) << status.message();
}

}  // namespace
}  // namespace Host
