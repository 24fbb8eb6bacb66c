#pragma once
// redeem-server settings: a JSON file, then environment variables on top of it.
//
//   {"host": "127.0.0.1", "port": 8787, "transportKey": "<16 letters or digits>",
//    "storePath": "redeem-server.db", "passRule": {...}, "configAnswer": {...}}
//
// Environment: REDEEM_SERVER_HOST, REDEEM_SERVER_PORT, REDEEM_SERVER_KEY, REDEEM_SERVER_STORE.

#include "server/ConfigAnswer.h"
#include "server/PassRule.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Redeem {

// Looks up one environment variable; none when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

struct Settings {
    std::string host = "127.0.0.1";
    int port = 8787;                                   // 0 picks a free port
    std::string transportKey;                          // AES-128 key text; never logged
    std::string storePath = "redeem-server.db";        // SQLite file of the submissions
    std::shared_ptr<const ConfigAnswer> configAnswer;  // handed to devices that pass
    PassRule passRule;

    // Errors name the setting and never quote the key.
    [[nodiscard]] static std::variant<Settings, std::string> Parse(std::string_view fileText,
                                                                   const EnvironmentReader& environment);
    [[nodiscard]] static std::variant<Settings, std::string> Load(const std::string& path,
                                                                  const EnvironmentReader& environment);
};

// The process environment (getenv).
EnvironmentReader ProcessEnvironment();

}  // namespace Redeem
