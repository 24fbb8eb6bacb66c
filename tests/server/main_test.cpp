// The redeem-server program: runs on a free port, answers, lists its store masked, stops on SIGTERM.
#include "Child.h"
#include "ServerHarness.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace ServerTest {
namespace {

// Starts the built program as a child process and checks it from outside, through its output, its
// port, its signals and its exit code. SetUp writes a settings file and names a store in a
// temporary folder; the tests pass these on the command line and add variables where needed. The
// listing is a second run of the same program on the store that the stopped server left.
class RedeemServerProgram : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("redeem-server-program-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        config_ = (dir_ / "settings.json").string();
        store_ = (dir_ / "store.db").string();
        nlohmann::json settings = {{"host", "127.0.0.1"},
                                   {"port", 1},
                                   {"transportKey", "FileKey123456789"},
                                   {"storePath", store_},
                                   {"configAnswer", SmallAnswer()}};
        std::ofstream(config_) << settings.dump();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    std::string config_;
    std::string store_;
};

TEST_F(RedeemServerProgram, ServesOnAFreePortListsMaskedAndStopsOnSigterm) {
    // The key comes from the environment and overrides the file's.
    Child server = Child::Start({kProgram, "--config", config_, "--port", "0"},
                                {std::string("REDEEM_SERVER_KEY=") + kKey});
    // Waits for the program's own report, which is the only source of the port: with --port 0 the
    // system picks one, in place of the 1 in the file.
    const std::string line = server.ReadLine();
    ASSERT_THAT(line, ::testing::StartsWith("listening on 127.0.0.1:"));
    int port = std::stoi(line.substr(std::string("listening on 127.0.0.1:").size()));
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    auto config = client.Post("/mulitConfigV2_1", Seal(ConfigRequest()), "text/plain");
    ASSERT_TRUE(config);
    // Sealing and opening both use kKey, while the file holds another key, so a readable answer
    // proves that the environment's key is in force.
    EXPECT_EQ(Unseal(config->body), SmallAnswer().dump());
    auto submit =
        client.Post("/submitV2_1", Seal(SubmissionBody("PayPal", "g1", 10, 10).dump()), "text/plain");
    ASSERT_TRUE(submit);
    // An answer that can't be opened becomes an empty object, so the check fails instead of the
    // parser throwing.
    EXPECT_EQ(nlohmann::json::parse(Unseal(submit->body).value_or("{}")).value("isSuccess", false), true);
    // Closes the client's connection before the server is told to stop.
    client.stop();

    kill(server.pid, SIGTERM);
    EXPECT_EQ(server.ReadLine(), "stopped\n");
    // Exit code 0 shows an orderly end: a process killed by the signal itself would not have
    // printed "stopped".
    EXPECT_EQ(server.Wait(), 0);

    // Started after the server has exited, so the submission must have reached the file.
    Child listing = Child::Start({kProgram, "submissions", "--db", store_});
    const std::string text = listing.ReadAll();
    EXPECT_EQ(listing.Wait(), 0);
    EXPECT_THAT(text, ::testing::HasSubstr("\taccepted\t"));
    EXPECT_THAT(text, ::testing::HasSubstr("j***@***.com"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(kAccount)));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr(kEmail)));
}

// Each run has to end by itself with a non-zero code, and without having announced a port.
TEST_F(RedeemServerProgram, RefusesToStartOrListOnBadInput) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> env;
    };
    const Case cases[] = {
        {"bad key from the environment",
         {kProgram, "--config", config_, "--port", "0"},
         {"REDEEM_SERVER_KEY=short"}},
        {"no config", {kProgram}, {}},
        {"missing store for the listing", {kProgram, "submissions", "--db", (dir_ / "none.db").string()}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Child child = Child::Start(c.args, c.env);
        // Reads to the end of the output first; a program that started to serve by mistake would
        // show its "listening" line here.
        EXPECT_THAT(child.ReadAll(), ::testing::Not(::testing::HasSubstr("listening")));
        EXPECT_NE(child.Wait(), 0);
    }
    // SQLite creates a missing file when it is opened in its default mode, so a mistyped path
    // could leave an empty store behind. The listing must not do that.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.db"));
}

}  // namespace
}  // namespace ServerTest
