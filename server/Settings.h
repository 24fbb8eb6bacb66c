#pragma once
// redeem-server settings: a JSON file, then environment variables on top of it.
//
//   {"host": "127.0.0.1", "port": 8787, "transportKey": "<16 letters or digits>",
//    "store": {"kind": "sqlite", "path": "data/redeem-server.db"}, "tlsCertificate": "server.pem", "tlsKey": "server.key",
//    "maxAmount": 1000000, "repeatWindowSeconds": 600,
//    "connections": {"threads": 4, "headerTimeoutMs": 5000, "bodyTimeoutMs": 10000,
//                    "idleTimeoutMs": 30000, "perAddress": 64, "total": 4096},
//    "passRule": {...}, "configAnswer": {...}}
//
// "store" may instead be {"kind": "postgresql", "url": "postgresql://user@host:5432/db"}, for several
// processes over one database; the password comes from the URL or PGPASSWORD and is never logged.
// "storePath" alone still names a SQLite file.
//
// Relative paths in the file are taken from the file's folder, so a run does not depend on the working
// directory. Environment: REDEEM_SERVER_HOST, REDEEM_SERVER_PORT, REDEEM_SERVER_KEY,
// REDEEM_SERVER_STORE (a SQLite path, taken from the working directory when relative, or a
// postgresql:// URL).

#include "platform/core/Status.h"
#include "server/ConfigAnswer.h"
#include "server/PassRule.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Redeem {

// Looks up one environment variable; none when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

// How the HTTP front holds its connections.
struct ConnectionLimits {
    int threads = 4;  // event-loop threads; submissions wait for the store on workers
    int headerTimeoutMs =
        5000;                   // from a request's first byte (or the connection's start) to its header's end
    int bodyTimeoutMs = 10000;  // for the body after the header
    int idleTimeoutMs = 30000;  // a kept-alive connection between requests
    int perAddress = 64;        // open connections from one peer address
    int total = 4096;           // open connections in all
};

enum class StoreKind {
    Sqlite,      // one file: the embedded default
    PostgreSql,  // one database shared by several server processes
};

struct Settings {
    std::string host = "127.0.0.1";
    int port = 8787;                             // 0 picks a free port
    std::string transportKey;                    // AES-128 key text; never logged
    StoreKind storeKind = StoreKind::Sqlite;
    std::string storePath = "redeem-server.db";  // SQLite file of the submissions
    std::string storeUrl;                        // PostgreSQL connection URL; may hold a password
    std::string tlsCertificate;                  // PEM chain; with tlsKey the server speaks TLS only
    std::string tlsKey;                          // PEM private key; never logged
    int64_t maxAmountCents = 100000000;          // amounts above this are refused (1,000,000 units)
    int64_t repeatWindowMs = 600000;             // an identical body from a device within it is a repeat
    ConnectionLimits connections;
    std::shared_ptr<const ConfigAnswer> configAnswer;  // handed to devices that pass
    PassRule passRule;

    // baseFolder: where relative paths of the text are taken from (empty: the working directory).
    // Errors name the setting and never quote the key.
    [[nodiscard]] static Core::Result<Settings> Parse(std::string_view fileText,
                                                      const EnvironmentReader& environment,
                                                      const std::filesystem::path& baseFolder = {});
    [[nodiscard]] static Core::Result<Settings> Load(const std::string& path,
                                                     const EnvironmentReader& environment);
};

// The process environment (getenv).
EnvironmentReader ProcessEnvironment();

}  // namespace Redeem
