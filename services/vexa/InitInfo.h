#pragma once

#include <optional>
#include <string>
#include <utility>

namespace AmbrelNS {
struct StaticInfo;
}

namespace VexaNS {

// What the SDK tells the server about the app and the device. A text that is none travels as null.
struct InitInfo {
    InitInfo() = default;
    InitInfo(std::optional<std::string> gameId_, std::optional<std::string> system_,
             std::optional<std::string> idfa_, std::optional<std::string> appVersion_,
             std::optional<std::string> deviceId_, std::optional<std::string> channel_,
             std::optional<std::string> packageName_)
        : gameId(std::move(gameId_)),
          system(std::move(system_)),
          idfa(std::move(idfa_)),
          appVersion(std::move(appVersion_)),
          deviceId(std::move(deviceId_)),
          channel(std::move(channel_)),
          packageName(std::move(packageName_)) {}
    // From the native bridge's device information and the install channel. The system is "android"
    // whatever the bridge reports as its platform: the redeem server knows no other.
    InitInfo(const AmbrelNS::StaticInfo& staticInfo, std::string channel_);

    std::optional<std::string> gameId;
    std::optional<std::string> system;
    std::optional<std::string> idfa;
    std::optional<std::string> appVersion;
    std::optional<std::string> deviceId;
    std::optional<std::string> channel;
    std::optional<std::string> packageName;
};

}  // namespace VexaNS
