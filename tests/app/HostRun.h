#pragma once
// Runs of the built host for the outside tests: a redeem-server in the test process on 127.0.0.1 with
// the development configuration (or one a test changes), `tilechain run` with a fresh data folder, a
// seed and a script; then the records and the event log it left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/server/LocalServer.h"

namespace HostTest {

namespace fs = std::filesystem;
using nlohmann::json;

inline constexpr const char* kHost = TILECHAIN_BINARY_DIR "/app/tilechain";
inline constexpr const char* kServerBinary = TILECHAIN_BINARY_DIR "/server/redeem-server";
inline constexpr const char* kServerConfig = TILECHAIN_SOURCE_DIR "/config/redeem-server.json";
inline constexpr const char* kTransportKey = "Dev7Tc4Key9Rd2Sv";  // the development key of config/
inline constexpr int64_t kServerNowMs = 1700000000123;
inline constexpr const char* kStartTime = "1700000000";
inline constexpr const char* kSeed = "7";

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

struct HostRun {
    int exit = -1;
    std::string out;
    std::string err;
};

// A record file: the UTF-8 byte-order mark, then one JSON object.
inline json ReadRecord(const fs::path& file) {
    std::string text = ReadFile(file);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3);
    }
    return json::parse(text, nullptr, false);
}

inline json ReadLevel(const fs::path& data) {
    return ReadRecord(data / "LevelEntity");
}

inline std::vector<int> Grades(const json& level) {
    std::vector<int> grades;
    for (const auto& cell : level["NodeDbData"]) {
        grades.push_back(cell["P"].get<int>());
    }
    return grades;
}

inline std::vector<json> ReadEvents(const fs::path& file) {
    std::vector<json> lines;
    std::istringstream in(ReadFile(file));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(json::parse(line, nullptr, false));
        EXPECT_FALSE(lines.back().is_discarded()) << "not JSON: " << line;
    }
    return lines;
}

// The bus lines of one event, in order.
inline std::vector<json> Bus(const std::vector<json>& events, const std::string& name) {
    std::vector<json> out;
    for (const auto& e : events) {
        if (e.value("bus", "") == name) {
            out.push_back(e);
        }
    }
    return out;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tilechain-e2e-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A fixed server clock: the game syncs its clock to it, so runs repeat exactly.
        server_ = std::make_unique<ServerTest::LocalServer>(
            dir_, ServerTest::LocalServer::Development(kTransportKey),
            ServerTest::LocalServer::Options{
                [] { return kServerNowMs; }, Redeem::RandomReviewIds(), true, {}});
        ASSERT_TRUE(server_->status().ok()) << server_->status().ToString();
    }

    void TearDown() override {
        server_.reset();
        fs::remove_all(dir_);
    }

    std::string Server() const { return server_->BaseUrl(); }

    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }

    // Runs `tilechain run` in a fresh data folder named name with the seed and (unless args name others)
    // the start time and the server of the fixture, the event log beside it.
    HostRun Run(const std::string& name, std::vector<std::string> args) {
        const fs::path data = Data(name);
        std::string command = Quote(kHost) + " run --data " + Quote(data.string()) + " --seed " + kSeed +
                              " --events " + Quote(Events(name).string());
        if (std::find(args.begin(), args.end(), "--start-time") == args.end()) {
            command += std::string(" --start-time ") + kStartTime;
        }
        if (std::find(args.begin(), args.end(), "--server") == args.end()) {
            command += " --server " + Quote(Server());
        }
        for (const auto& a : args) {
            command += " " + Quote(a);
        }
        const fs::path out = dir_ / (name + ".out");
        const fs::path err = dir_ / (name + ".err");
        command += " >" + Quote(out.string()) + " 2>" + Quote(err.string());
        const int status = std::system(command.c_str());
        HostRun run;
        run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadFile(out);
        run.err = ReadFile(err);
        return run;
    }

    fs::path Data(const std::string& name) const { return dir_ / name; }
    fs::path Events(const std::string& name) const { return dir_ / (name + ".jsonl"); }

    // The board right after the boot of a fresh folder with the fixture's seed.
    std::vector<int> BootBoard() {
        const HostRun run = Run("boot", {"--max-ms", "1000"});
        EXPECT_EQ(run.exit, 0) << run.err;
        return Grades(ReadLevel(Data("boot")));
    }

    fs::path dir_;
    std::unique_ptr<ServerTest::LocalServer> server_;
};

// The index of the first event line from `from` on that passes; -1 when none.
template <class Match>
int IndexOf(const std::vector<json>& events, Match passes, int from = 0) {
    for (int i = std::max(from, 0); i < static_cast<int>(events.size()); ++i) {
        if (passes(events[i])) {
            return i;
        }
    }
    return -1;
}

inline bool IsBus(const json& e, const std::string& name) {
    return e.value("bus", "") == name;
}

// Runs against a server whose configuration answer is the development one as changed by the test.
class CashLoop : public EndToEnd {
protected:
    static json DevelopmentAnswer() { return json::parse(ReadFile(kServerConfig))["configAnswer"]; }

    // The PayPal entry of the answer.
    static json& PayPal(json& answer) {
        for (auto& currency : answer["data"]["mulit_currency"]) {
            if (currency["currency"] == "PayPal") {
                return currency;
            }
        }
        throw std::runtime_error("no PayPal in the development answer");
    }

    void Serve(json answer) {
        Redeem::Settings settings = ServerTest::LocalServer::Development(kTransportKey);
        auto parsed = Redeem::ConfigAnswer::FromJson(std::move(answer));
        ASSERT_TRUE(parsed.ok()) << parsed.status().ToString();
        settings.configAnswer = std::make_shared<const Redeem::ConfigAnswer>(std::move(parsed).value());
        server_.reset();
        fs::create_directories(dir_ / "server");
        server_ = std::make_unique<ServerTest::LocalServer>(
            dir_ / "server", std::move(settings),
            ServerTest::LocalServer::Options{
                [] { return kServerNowMs; }, Redeem::RandomReviewIds(), true, {}});
        ASSERT_TRUE(server_->status().ok()) << server_->status().ToString();
    }
};
}  // namespace HostTest
