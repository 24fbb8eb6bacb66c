#include "services/vexa/VexaConfigManager.h"

#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/io/Json.h"
#include "protocol/Exchange.h"
#include "services/vexa/IVexaHost.h"
#include "services/vexa/VexaBase.h"

namespace VexaNS {
namespace {

// The request, members in the order the server reads them. With masked set, the device's identifiers
// are left out, so the log line carries no personal data.
std::string BuildRequest(const InitInfo& info, bool masked) {
    const std::optional<std::string> hidden = std::string("***");
    Io::Json::TransportWriter w;
    w.BeginObject();
    w.Key(Protocol::Member::kGameId).OptionalString(info.gameId);
    w.Key(Protocol::Member::kSystem).OptionalString(info.system);
    w.Key(Protocol::Member::kPackageName).OptionalString(info.packageName);
    w.Key(Protocol::Member::kDeviceId).OptionalString(masked && info.deviceId ? hidden : info.deviceId);
    w.Key(Protocol::Member::kIdfa).OptionalString(masked && info.idfa ? hidden : info.idfa);
    w.Key(Protocol::Member::kChannel).OptionalString(info.channel);
    w.Key(Protocol::Member::kAppVersion).OptionalString(info.appVersion);
    w.EndObject();
    return w.Take();
}

// Waits on the SDK object's scheduler (game time) and asks again. A named coroutine: it owns its
// arguments, so the manager stays alive until the wait is over.
Async::Task<> RetryAfter(std::shared_ptr<VexaConfigManager> manager, int ms, Async::CancellationToken token) {
    co_await Async::Delay(ms, token);
    manager->LoadConfig();
}

}  // namespace

VexaConfigManager::VexaConfigManager(IVexaHost& mono, LoadConfigFinish loadConfigFinish, InitInfo initInfo)
    : mono_(mono), initInfo_(std::move(initInfo)), loadConfigFinish_(std::move(loadConfigFinish)) {}

std::string VexaConfigManager::RequestJson() const {
    return BuildRequest(initInfo_, false);
}

void VexaConfigManager::LoadConfig() {
    std::shared_ptr<VexaConfigManager> self = weak_from_this().lock();
    if (!self) {
        Core::Log::Error("vexa: VexaConfigManager must be created with std::make_shared; nothing was loaded");
        return;
    }
    if (finished_ || mono_.DestroyToken().IsCancellationRequested()) {
        return;
    }
    const VexaSettings& settings = mono_.Settings();
    VexaBase::Log("read to send " + settings.RuleUrl() + " " + BuildRequest(initInfo_, true));
    VexaBase::HttpPostJson(
        mono_, settings.RuleUrl(), RequestJson(), settings.transportKey,
        [self](std::optional<std::string> text) { self->LoadHttpSuccess(text); },
        [self](int64_t code, std::string error) { self->LoadHttpFail(code, error); });
}

void VexaConfigManager::LoadHttpSuccess(const std::optional<std::string>& text) {
    std::shared_ptr<VexaConfig> config = VexaConfig::Parse(text);
    if (!config) {
        LoadFromFile();
        return;
    }
    // Also an answer that closes the SDK: the next failed run closes it again from the cache.
    VexaBase::Log("save config to file " + fileName);
    VexaBase::SaveFile(fileName, *text);
    Finish(std::move(config));
}

void VexaConfigManager::LoadHttpFail(int64_t code, const std::string& error) {
    VexaBase::Log("load http config error" + std::to_string(code) + " " + error);
    LoadFromFile();
}

void VexaConfigManager::LoadFromFile() {
    VexaBase::Log("load config from file " + fileName);
    std::optional<std::string> text = VexaBase::LoadFile(fileName);
    if (!text) {
        VexaBase::Log("load from file error");
        LoadFailAndTryAgain();
        return;
    }
    std::shared_ptr<VexaConfig> config = VexaConfig::Parse(*text);
    if (!config) {
        VexaBase::Log("parse file error");
        // Written whatever the debug switch: otherwise a broken cache goes unseen. It is left as it is,
        // and the next answer that parses replaces it.
        Core::Log::Warning("vexa: the configuration cache \"" + fileName + "\" could not be read");
        LoadFailAndTryAgain();
        return;
    }
    VexaBase::Log("load from file success");
    Finish(std::move(config));
}

void VexaConfigManager::LoadFailAndTryAgain() {
    --tryTimes;
    VexaBase::Log("wait " + std::to_string(waitSeconds) + " seconds and try again. try times " +
                  std::to_string(tryTimes));
    if (tryTimes >= 1) {
        std::shared_ptr<VexaConfigManager> self = weak_from_this().lock();
        if (!self) {
            Core::Log::Error("vexa: VexaConfigManager must be created with std::make_shared; no retry");
            Finish(nullptr);
            return;
        }
        mono_.Tasks().Start(RetryAfter(std::move(self), waitSeconds * 1000, mono_.DestroyToken()));
        return;
    }
    VexaBase::Log("load config fail with try all times");
    Finish(nullptr);
}

void VexaConfigManager::Finish(std::shared_ptr<VexaConfig> config) {
    if (finished_) {
        return;
    }
    finished_ = true;
    if (loadConfigFinish_) {
        loadConfigFinish_(std::move(config));
    }
}

}  // namespace VexaNS
