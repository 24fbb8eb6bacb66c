#pragma once
// The redeem SDK object: an engine component on its own object "FxSDK" that survives scene loads. It
// holds the SDK's managers, opens the SDK once per run (configuration load, analytics, pop manager)
// and lends its HTTP client and settings to the SDK's requests, which end with it.
//
// The first component made becomes GetInstance(); a later one destroys its object at once.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/io/Http.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "services/vexa/IVexaHost.h"
#include "services/vexa/InitInfo.h"
#include "services/vexa/RuleSources.h"
#include "services/vexa/VexaAchievementManager.h"
#include "services/vexa/VexaApi.h"
#include "services/vexa/VexaCallbackManager.h"
#include "services/vexa/VexaConfig.h"
#include "services/vexa/VexaPopManager.h"
#include "services/vexa/VexaSettings.h"
#include "services/vexa/VexaStatus.h"

namespace VexaNS {

class VexaSdk final : public Scene::Component, public IVexaHost {
public:
    static constexpr const char* VEXA_SDK_VERSION = "vexav2-v0.2.2-f1";

    // What the object takes from the app, set by the host before the object is made.
    struct Setup {
        VexaSettings settings;              // server address and transport key
        std::string applicationIdentifier;  // the app's package identifier, as the engine reports it
        RuleSources rules;                  // chances and clock of the pop rules
    };
    static void Configure(Setup setup);

    // The one SDK object, or nullptr.
    static VexaSdk* GetInstance() { return instance_.Get(); }
    static VexaStatus GetStatus() { return vexaStatus_; }

    // Keeps the callbacks (in place of earlier ones) and, the first time, starts the load. The callbacks
    // kept last are called once, after the status changed. Without an SDK object nothing happens (logged).
    static void Init(InitInfo info, VexaApi::OpenVexaSuccess success, VexaApi::OpenVexaFail fail);
    void InnerInit(InitInfo info);
    // The load's one finish: nullptr closes the SDK.
    void LoadConfigFinish(std::shared_ptr<VexaConfig> config);
    // Builds the pop manager; false when the configuration's rules do not read.
    bool OpenVexa();
    // The loaded configuration's returnType, or none.
    std::optional<std::string> GetReturnType() const;
    // One analytics event through the native bridge, parameters in the given order.
    void UploadLog(const std::string& eventName,
                   const std::vector<std::pair<std::string, std::string>>& params);

    const std::string& ApplicationIdentifier() const;

    // IVexaHost
    Io::HttpClient& Http() override { return *http_; }
    const VexaSettings& Settings() const override;
    Async::CancellationToken DestroyToken() const override { return life_.Token(); }
    Async::TaskScope& Tasks() override { return tasks_; }

    void Awake() override;
    void OnDestroy() override;

    InitInfo initInfo;
    std::shared_ptr<VexaConfig> vexaConfig;
    bool hasInit = false;
    std::unique_ptr<VexaCallbackManager> vexaCallbackManager;
    std::unique_ptr<VexaAchievementManager> achievementManager;
    std::unique_ptr<VexaPopManager> vexaPopManager;
    VexaApi::OpenVexaSuccess openVexaSuccess;
    VexaApi::OpenVexaFail openVexaFail;

private:
    void Close();

    static inline Scene::Ref<VexaSdk> instance_;
    static inline VexaStatus vexaStatus_ = VexaStatus::NOT_INIT;

    std::unique_ptr<Io::HttpClient> http_;
    // Declared after the client: cancelled (and so every pending step dropped) before it goes away.
    Async::LifetimeSource life_;
    Async::TaskScope tasks_{life_.Token()};
};

}  // namespace VexaNS
