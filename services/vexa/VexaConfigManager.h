#pragma once
// Obtains the SDK's configuration: the encrypted request to the redeem server, the cache file
// "vexa_config.dat" that stands in for the server when it cannot be reached, and the retry rule
// (three requests, 10 s of game time apart, the cache tried after every failed one). The load ends in
// exactly one call of the finish callback, with a configuration or with nullptr.

#include <functional>
#include <memory>
#include <string>

#include "services/vexa/InitInfo.h"
#include "services/vexa/VexaConfig.h"

namespace VexaNS {

class IVexaHost;

class VexaConfigManager : public std::enable_shared_from_this<VexaConfigManager> {
public:
    using LoadConfigFinish = std::function<void(std::shared_ptr<VexaConfig> vexaConfig)>;

    std::string fileName = "vexa_config.dat";
    int tryTimes = 3;
    int waitSeconds = 10;

    // mono: the SDK object that runs the load; it must outlive the load or cancel its DestroyToken()
    // (then the finish is never called). Create the manager with std::make_shared: the load keeps it
    // alive until it has finished.
    VexaConfigManager(IVexaHost& mono, LoadConfigFinish loadConfigFinish, InitInfo initInfo);

    // Starts the load (returns at once).
    void LoadConfig();
    void Init() { LoadConfig(); }

    // The request's plain text: the InitInfo members in the server's order, compact, transport escapes.
    std::string RequestJson() const;

    // Steps of the load, public so the SDK's tests can drive them.
    void LoadHttpSuccess(const std::optional<std::string>& text);
    void LoadHttpFail(int64_t code, const std::string& error);
    void LoadFromFile();
    void LoadFailAndTryAgain();

private:
    void Finish(std::shared_ptr<VexaConfig> config);

    IVexaHost& mono_;
    InitInfo initInfo_;
    LoadConfigFinish loadConfigFinish_;
    bool finished_ = false;
};

}  // namespace VexaNS
