/*
 * Runs the redeem SDK from object creation to an open or closed state. The host calls Configure
 * first, Awake then builds the HTTP client and managers from that setup, and Init starts one
 * configuration load. The load ends in LoadConfigFinish, which either builds the pop manager and
 * reports success or goes through Close and reports failure. Status and instance are static, so
 * they are shared by all objects of the class, and the setup is one shared value as well.
 */
#include "services/vexa/VexaSdk.h"

#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "services/native/Ambrel.h"
#include "services/native/AmbrelBase.h"
#include "services/vexa/VexaBase.h"
#include "services/vexa/VexaConfigManager.h"

namespace VexaNS {
namespace {

// A function-local static is made on first use, so Configure may run at any time during start-up.
// Until then the setup holds defaults, and the empty server address is what Awake reports.
VexaSdk::Setup& CurrentSetup() {
    static VexaSdk::Setup setup;
    return setup;
}

constexpr const char* kDidNotPass = "did not pass the rule";

}  // namespace

void VexaSdk::Configure(Setup setup) {
    CurrentSetup() = std::move(setup);
}

const VexaSettings& VexaSdk::Settings() const {
    return CurrentSetup().settings;
}

const std::string& VexaSdk::ApplicationIdentifier() const {
    return CurrentSetup().applicationIdentifier;
}

void VexaSdk::Awake() {
    // A second object leaves before it touches the instance, the client or the managers, so the
    // first one keeps working undisturbed.
    if (GetInstance() != nullptr && GetInstance() != this) {
        VexaBase::Log("vexa:object exists!");
        Scene::GameObject::Destroy(&gameObject());
        return;
    }
    Scene::GameObject::DontDestroyOnLoad(gameObject());
    instance_ = this;
    if (Settings().serverBaseUrl.empty()) {
        Core::Log::Error("vexa: no server settings were configured; the redeem SDK cannot open");
    }
    VexaBase::BindDebugSwitch(&AmbrelNS::AmbrelBase::debug);
    // The client takes caFile as it is now; a Configure after this point changes Settings() but
    // not the trust of this client.
    http_ = std::make_unique<Io::HttpClient>(*Loop::MainLoop::Current(), Io::HttpTrust{Settings().caFile});
    vexaCallbackManager = std::make_unique<VexaCallbackManager>(*this);
    achievementManager = std::make_unique<VexaAchievementManager>(*this);
}

void VexaSdk::OnDestroy() {
    // A duplicate destroyed by Awake also ends up here; without this check it would clear the
    // instance and status of the object still in use.
    if (GetInstance() != this) {
        return;
    }
    life_.Cancel();
    instance_ = nullptr;
    // The status belongs to the object's run: a new object starts from the beginning.
    vexaStatus_ = VexaStatus::NOT_INIT;
}

void VexaSdk::Init(InitInfo info, VexaApi::OpenVexaSuccess success, VexaApi::OpenVexaFail fail) {
    VexaSdk* sdk = GetInstance();
    if (sdk == nullptr) {
        Core::Log::Error("vexa: Init before the SDK object exists; nothing is loaded");
        return;
    }
    // The callbacks are stored before the load starts, so they are in place however early it
    // finishes.
    sdk->openVexaSuccess = std::move(success);
    sdk->openVexaFail = std::move(fail);
    sdk->InnerInit(std::move(info));
}

void VexaSdk::InnerInit(InitInfo info) {
    // A repeated Init ends here: its callbacks have replaced the earlier ones, but its info is
    // ignored and no second load starts.
    if (hasInit) {
        return;
    }
    // Copied, because info itself is moved into the configuration manager below.
    initInfo = info;
    VexaBase::Log("vexa:init the sdk object!");
    hasInit = true;
    vexaStatus_ = VexaStatus::INITING;
    // The load ends with this object: its steps stop when DestroyToken() is cancelled.
    auto manager = std::make_shared<VexaConfigManager>(
        *this, [this](std::shared_ptr<VexaConfig> config) { LoadConfigFinish(std::move(config)); },
        std::move(info));
    manager->LoadConfig();
}

void VexaSdk::Close() {
    // The status is set first, so a callback that asks GetStatus() already sees VEXA_CLOSE. Each
    // failure path gives the game the same reason text; the details are in the log or the
    // analytics event.
    vexaStatus_ = VexaStatus::VEXA_CLOSE;
    if (openVexaFail) {
        openVexaFail(kDidNotPass);
    }
}

void VexaSdk::LoadConfigFinish(std::shared_ptr<VexaConfig> config) {
    if (!config) {
        Close();
        return;
    }
    // Kept even when the configuration did not pass, so GetReturnType still answers after such a
    // close.
    vexaConfig = std::move(config);
    // Sent before the pass check, so a refused configuration is reported too, with is_open
    // "False". A load that gave no configuration sends no event.
    UploadLog("vexa_open", {{"vexa_sdk_version", VEXA_SDK_VERSION},
                            {"is_open", vexaConfig->isSuccess ? "True" : "False"},
                            {"open_times", std::to_string(achievementManager->GetOpenTimes())}});
    if (!vexaConfig->isSuccess) {
        Close();
        return;
    }
    if (!OpenVexa()) {
        // Rules that cannot pace pops keep the SDK closed; the game still hears the outcome.
        Close();
        return;
    }
    // Set after the pop manager exists and before the callback, so the game can ask for pops from
    // within it.
    vexaStatus_ = VexaStatus::VEXA_OPEN;
    if (openVexaSuccess) {
        openVexaSuccess(*vexaConfig);
    }
    Io::Json::TransportWriter archieves;
    archieves.BeginObject();
    for (const auto& [key, value] : achievementManager->GetAllAchievement()) {
        archieves.Key(key).String(value);
    }
    archieves.EndObject();
    UploadLog("vexa_status", {{"archieves", archieves.Take()}});
}

bool VexaSdk::OpenVexa() {
    Core::Log::Info(vexaConfig->ToString());
    Core::Log::Info(vexaCallbackManager->ToString());
    Core::Result<std::unique_ptr<VexaPopManager>> made =
        VexaPopManager::Create(*vexaConfig, CurrentSetup().rules);
    if (!made.ok()) {
        // An earlier manager is dropped rather than left to decide by rules of another
        // configuration.
        vexaPopManager = nullptr;
        Core::Log::Error("vexa: the pop rules do not read, the SDK stays closed: " + made.status().message());
        return false;
    }
    vexaPopManager = *std::move(made);
    return true;
}

std::optional<std::string> VexaSdk::GetReturnType() const {
    return vexaConfig ? vexaConfig->returnType : std::nullopt;
}

void VexaSdk::UploadLog(const std::string& eventName,
                        const std::vector<std::pair<std::string, std::string>>& params) {
    AmbrelNS::Ambrel* bridge = AmbrelNS::Ambrel::instance();
    if (bridge == nullptr) {
        Core::Log::Error("vexa: no native bridge for the analytics event " + eventName);
        return;
    }
    bridge->Log(eventName, params);
}

}  // namespace VexaNS
