#pragma once

#include <optional>
#include <string>

namespace VexaNS {

// What the SDK tells the server about the app and the device. A text that is none travels as null.
struct InitInfo {
    std::optional<std::string> gameId;
    std::optional<std::string> system;
    std::optional<std::string> idfa;
    std::optional<std::string> appVersion;
    std::optional<std::string> deviceId;
    std::optional<std::string> channel;
    std::optional<std::string> packageName;
};

}  // namespace VexaNS
