#pragma once
// A device for the redeem SDK and the cash service: the ad service started over the scripted native
// class (loop, scene, bridge, event bus), a preferences store in a fresh folder, and a redeem server
// on 127.0.0.1 with a free port: the real redeem-server, or a scripted one for answers the real one
// never gives.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ad/AdWorld.h"
#include "platform/core/Log.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/io/Crypto.h"
#include "platform/io/Files.h"
#include "platform/io/Preferences.h"
#include "platform/scene/GameObject.h"
#include "services/native/AmbrelBase.h"
#include "services/native/StaticInfo.h"
#include "services/vexa/VexaApi.h"
#include "services/vexa/VexaSdk.h"
#include "services/vexa/VexaStore.h"
#include "tests/server/LocalServer.h"

namespace SdkTest {

inline constexpr const char* kKey = "SdkTestKey012345";
inline constexpr int64_t kNowMs = 1700000000123;  // 2023-11-14T22:13:20Z
inline constexpr const char* kAccount = "jane.doe@example.com";
inline constexpr const char* kEmail = "jane.mail@example.org";

inline std::string Seal(const std::string& plain) {
    return Io::Crypto::Base64Encode(Io::Crypto::AesEcbEncrypt(kKey, plain));
}
inline std::optional<std::string> Unseal(const std::string& body) {
    auto cipher = Io::Crypto::Base64Decode(body);
    auto plain = cipher.ok() ? Io::Crypto::AesEcbDecrypt(kKey, *cipher) : cipher;
    return plain.ok() ? std::optional<std::string>(*std::move(plain)) : std::nullopt;
}

// PayPal keeps fractions, Amazon does not. Every rule passes every ask (rate 100), so a test decides the
// amounts through the scripted random source (an empty queue draws a range's low end).
inline nlohmann::json Answer() {
    return nlohmann::json::parse(R"({"isSuccess":true,"data":{"returnType":"pass","mulit_currency":[
      {"currency":"PayPal","is_float":"1",
       "item_configs":[
         {"item_name":"g1","value":"10","item_conditions":[{"name":"active_day","param":"2","op":"moreThan"}]},
         {"item_name":"g2","value":"4","item_conditions":[]}],
       "pop_rules":[
         {"name":"event_with_rate","pick_condition":"ad","param":"100","event":"LevelPP","coin_rule_name":"rand_coin"},
         {"name":"event_with_rate","pick_condition":"direct","param":"100","event":"FreePP","coin_rule_name":"fixed_coin","coin_num":"2"},
         {"name":"event_with_rate","pick_condition":"double","param":"100","event":"BigNumberPP","coin_rule_name":"fixed_coin","coin_num":"1.25"},
         {"name":"event_with_rate","pick_condition":"nopop","param":"100","event":"RatePP","coin_rule_name":"fixed_coin","coin_num":"1.5"},
         {"name":"event_with_rate","pick_condition":"ad","param":"0","event":"NeverPP","coin_rule_name":"rand_coin"}],
       "cash_rule":{"name":"cost_total","params":[{"param":"0,1,5"},{"param":"100,0.1,0.2"}]}},
      {"currency":"Amazon","is_float":"0",
       "item_configs":[{"item_name":"a1","value":"10","item_conditions":[]}],
       "pop_rules":[
         {"name":"event_with_rate","pick_condition":"double","param":"100","event":"BigNumberAM","coin_rule_name":"fixed_coin","coin_num":"3"}],
       "cash_rule":{"name":"rand_cost_total","params":[{"param":"0,1,10"}]}}]}})");
}

using NativeTest::TempFolder;

// The real redeem-server, answering with Answer(); review ids r1, r2, ...
class RealServer {
public:
    // tls: the certificate and key to speak HTTPS with; none for plain HTTP.
    explicit RealServer(const std::filesystem::path& folder, nlohmann::json answer = Answer(),
                        Redeem::TlsFiles tls = {})
        : local_(folder, Settings(std::move(answer)),
                 {[] { return kNowMs; }, [this] { return "r" + std::to_string(++reviews_); }, true,
                  std::move(tls)}) {
        EXPECT_TRUE(local_.status().ok()) << local_.status().ToString();
    }
    std::string BaseUrl() const { return local_.BaseUrl(); }
    std::vector<Redeem::Submission> Submissions() { return local_.Submissions(); }

private:
    static Redeem::Settings Settings(nlohmann::json answer) {
        Redeem::Settings settings = ServerTest::LocalServer::WithAnswer(kKey, std::move(answer));
        settings.passRule.refusedChannels = {"blocked"};
        return settings;
    }

    std::atomic<int> reviews_{0};
    ServerTest::LocalServer local_;
};

// Answers the configuration with a given text and the time like the real server; a submission gets
// what the test's function makes of its plain text (a body as it is sent). Every plain text is kept.
class ScriptedServer {
public:
    using SubmitReply = std::function<std::string(const std::string& plain)>;

    explicit ScriptedServer(std::string configPlain = Answer().dump()) : config_(std::move(configPlain)) {
        http_.Post("/mulitConfigV2_1", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            configs_.push_back(Unseal(req.body).value_or("<not sealed>"));
            res.set_content(Seal(config_), "text/plain");
        });
        http_.Get("/timestamp", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"timestamp":)" + std::to_string(kNowMs) + "}", "application/json");
        });
        http_.Post("/submitV2_1", [this](const httplib::Request& req, httplib::Response& res) {
            std::string plain = Unseal(req.body).value_or("<not sealed>");
            SubmitReply reply;
            {
                std::lock_guard lock(mutex_);
                submits_.push_back(plain);
                reply = reply_;
            }
            res.set_content(reply ? reply(plain) : std::string("no reply"), "text/plain");
        });
        port_ = http_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // httplib ignores a stop() that comes before its accept loop runs: the join would wait for ever.
        while (port_ > 0 && !http_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~ScriptedServer() {
        http_.stop();
        thread_.join();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void OnSubmit(SubmitReply reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }
    std::vector<std::string> Configs() {
        std::lock_guard lock(mutex_);
        return configs_;
    }
    std::vector<std::string> Submits() {
        std::lock_guard lock(mutex_);
        return submits_;
    }

private:
    httplib::Server http_;
    std::thread thread_;
    int port_ = -1;
    std::mutex mutex_;
    std::string config_;
    SubmitReply reply_;
    std::vector<std::string> configs_;
    std::vector<std::string> submits_;
};

// The preferences store of the device, bound to the SDK's store.
class Device {
public:
    explicit Device(const std::filesystem::path& folder)
        : file_(folder / "prefs" / "preferences.json"), prefs(file_) {
        oldPersistent_ = Io::AppPaths::persistentDataPath();
        Io::AppPaths::SetPersistentDataPath(folder / "persistent");
        VexaNS::VexaStore::Bind(&prefs);
    }
    ~Device() {
        VexaNS::VexaStore::Bind(nullptr);
        Io::AppPaths::SetPersistentDataPath(oldPersistent_);
    }
    // What a fresh run would read back from the file.
    int32_t SavedInt(const std::string& key) const { return Io::Preferences(file_).GetInt(key, -1); }
    float SavedFloat(const std::string& key) const { return Io::Preferences(file_).GetFloat(key, -1.0f); }
    std::string SavedString(const std::string& key) const {
        return Io::Preferences(file_).GetString(key, "<none>");
    }

private:
    std::filesystem::path file_;
    std::filesystem::path oldPersistent_;

public:
    Io::Preferences prefs;
};

// The app around the SDK. The SDK object is made by the test (CreateSdk) or by the cash service.
class World {
public:
    // caFile: an authority the SDK's HTTPS trusts beside the system's.
    explicit World(const std::string& baseUrl, const std::filesystem::path& caFile = {})
        : device(folder.Path()) {
        VexaNS::VexaSdk::Configure({VexaNS::VexaSettings{baseUrl, kKey, caFile},
                                    "com.example.tilechain",
                                    {&random, [this] { return utcNow; }}});
        AmbrelNS::StaticInfo info;
        info.gameName = "tilechain";
        info.pn = "com.example.tilechain.native";
        info.appVersion = "1.0.0";
        info.deviceid = "dev-1";
        info.platform = "desktop";
        info.idfa = "idfa-1";
        ad.world.native->SetString("getStaticInfo", info.toJson());
    }
    ~World() {
        AmbrelNS::AmbrelBase::debug = false;
        VexaNS::VexaSdk::Configure({});
    }

    Loop::MainLoop& loop() { return ad.world.loop; }
    Native::ScriptedNativeComponent& native() { return *ad.world.native; }

    VexaNS::VexaSdk& CreateSdk() {
        return *Scene::GameObject::Create("FxSDK").AddComponent<VexaNS::VexaSdk>();
    }
    // Opens the SDK made by CreateSdk with the device's information and waits for the outcome.
    void Open(const std::string& channel = "organic") {
        VexaNS::InitInfo info{
            "tilechain", "android", "idfa-1", "1.0.0", "dev-1", channel, "com.example.tilechain"};
        VexaNS::VexaApi::Init(info, nullptr, nullptr);
        ASSERT_TRUE(RunUntil([] { return VexaNS::VexaApi::GetVexaStatus() != VexaNS::VexaStatus::INITING; }));
    }
    bool RunUntil(const std::function<bool()>& pred) { return loop().RunUntil(pred, 30000); }

    // The analytics events sent to the native side: name and parameters (members in their order).
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Analytics() const {
        std::vector<std::pair<std::string, nlohmann::ordered_json>> out;
        for (const auto& call : ad.world.native->CallsOf("log")) {
            auto event = nlohmann::ordered_json::parse(std::get<std::string>(call.args.at(0)));
            out.emplace_back(event["eventName"].get<std::string>(), event["params"]);
        }
        return out;
    }
    bool Logged(std::string_view text) const {
        for (const Core::LogLine& line : log.Lines()) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    Core::LogCapture log;
    TempFolder folder;
    Device device;
    Core::ScriptedRandom random;
    int64_t utcNow = kNowMs / 1000;
    AdTest::AdWorld ad;
};

}  // namespace SdkTest
