/*
 * Builds the server's settings from JSON text, then lays environment values over them and checks
 * the result. The order matters: relative paths are resolved after the file is read but before the
 * environment is applied, and the required values are checked last, so either source may supply
 * them. Reading stops at the first error, and an unknown name is an error too, so a misspelt
 * setting cannot silently leave a default in force. Loading from disk adds the file's folder as
 * the base for paths and its name to the errors.
 */
#include "server/Settings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Redeem {
namespace {

using nlohmann::json;

// Each character is one byte, so 16 of them fill an AES-128 key. The ranges are spelled out so
// that the result does not depend on the locale.
bool IsTransportKey(std::string_view key) {
    if (key.size() != 16) {
        return false;
    }
    for (char c : key) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

std::optional<int> ParsePort(std::string_view text) {
    int port = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The end check refuses trailing characters: "8787" is read, while "8787x", "+8787" and an
    // empty text are not.
    if (ec != std::errc{} || end != text.data() + text.size() || port < 0 || port > 65535) {
        return std::nullopt;
    }
    return port;
}

Core::Status Invalid(std::string message) {
    return Core::InvalidArgumentError(std::move(message));
}

// A whole number setting within [low, high].
Core::Status WholeNumber(const json& value, const std::string& name, int64_t low, int64_t high,
                         int64_t* out) {
    // 8787.0 is refused because JSON parses it as a fractional number. An unsigned value too large
    // for int64_t turns negative in the conversion and falls below low, which is 0 or more for
    // every caller.
    if (!value.is_number_integer() || value.get<int64_t>() < low || value.get<int64_t>() > high) {
        return Invalid(name + ": must be a whole number from " + std::to_string(low) + " to " +
                       std::to_string(high));
    }
    *out = value.get<int64_t>();
    return Core::Status::Ok();
}

Core::Status ReadConnections(const json& value, ConnectionLimits* limits) {
    if (!value.is_object()) {
        return Invalid("connections: must be an object");
    }
    struct Field {
        const char* name;
        int* out;
        int64_t low;
        int64_t high;
    };
    // Each row ties a name to its target and its allowed range; a new limit needs a row here to be
    // accepted in the file.
    const Field fields[] = {
        {"threads", &limits->threads, 1, 64},
        {"headerTimeoutMs", &limits->headerTimeoutMs, 100, 600000},
        {"bodyTimeoutMs", &limits->bodyTimeoutMs, 100, 600000},
        {"idleTimeoutMs", &limits->idleTimeoutMs, 100, 3600000},
        {"perAddress", &limits->perAddress, 1, 1000000},
        {"total", &limits->total, 1, 1000000},
    };
    // Walks what the file gives and not the table, so limits left out keep their defaults and
    // unknown names are caught.
    for (const auto& [name, member] : value.items()) {
        const Field* field = nullptr;
        for (const Field& f : fields) {
            field = name == f.name ? &f : field;
        }
        if (field == nullptr) {
            return Invalid("connections." + name + ": unknown setting");
        }
        // Read into 64 bits first and narrowed only after the range check; the largest limit in
        // the table, 3600000, fits an int.
        int64_t read = 0;
        if (Core::Status status = WholeNumber(member, "connections." + name, field->low, field->high, &read);
            !status.ok()) {
            return status;
        }
        *field->out = static_cast<int>(read);
    }
    return Core::Status::Ok();
}

bool IsPostgresUrl(std::string_view url) {
    return url.starts_with("postgresql://") || url.starts_with("postgres://");
}

Core::Status ReadStore(const json& value, Settings* settings) {
    if (!value.is_object()) {
        return Invalid("store: must be an object");
    }
    auto kind = value.find("kind");
    if (kind == value.end() || !kind->is_string()) {
        return Invalid("store.kind: must be \"sqlite\" or \"postgresql\"");
    }
    const std::string& k = kind->get_ref<const std::string&>();
    // The kind decides which one member may stand beside it, so a "url" in a sqlite store is
    // refused as unknown instead of being ignored.
    const char* place = k == "sqlite" ? "path" : k == "postgresql" ? "url" : nullptr;
    if (place == nullptr) {
        return Invalid("store.kind: must be \"sqlite\" or \"postgresql\"");
    }
    for (const auto& [name, member] : value.items()) {
        if (name != "kind" && name != place) {
            return Invalid("store." + name + ": unknown setting for a " + k + " store");
        }
    }
    auto where = value.find(place);
    if (where == value.end() || !where->is_string() || where->get_ref<const std::string&>().empty()) {
        return Invalid(std::string("store.") + place + ": must be a text");
    }
    if (k == "sqlite") {
        settings->storeKind = StoreKind::Sqlite;
        settings->storePath = where->get<std::string>();
    } else {
        // The URL is never quoted back: it may hold the password.
        if (!IsPostgresUrl(where->get_ref<const std::string&>())) {
            return Invalid("store.url: must begin with postgresql://");
        }
        settings->storeKind = StoreKind::PostgreSql;
        settings->storeUrl = where->get<std::string>();
    }
    return Core::Status::Ok();
}

std::string Resolve(const std::filesystem::path& base, const std::string& path) {
    // The join is purely textual: base "/etc/redeem" with "../data/a.db" gives "/etc/data/a.db",
    // without looking at the disk or following links.
    std::filesystem::path p(path);
    return p.is_relative() && !base.empty() ? (base / p).lexically_normal().string() : path;
}

}  // namespace

Core::Result<Settings> Settings::Parse(std::string_view fileText, const EnvironmentReader& environment,
                                       const std::filesystem::path& baseFolder) {
    json file = json::parse(fileText, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        return Invalid("settings: not a JSON object");
    }
    Settings settings;
    for (auto& [name, value] : file.items()) {
        // Plain text settings share one branch through this pointer; nullptr sends the name on to
        // the settings that need their own reading.
        std::string* text = name == "host"             ? &settings.host
                            : name == "transportKey"   ? &settings.transportKey
                            : name == "storePath"      ? &settings.storePath
                            : name == "tlsCertificate" ? &settings.tlsCertificate
                            : name == "tlsKey"         ? &settings.tlsKey
                                                       : nullptr;
        if (text != nullptr) {
            if (!value.is_string()) {
                return Invalid(name + ": must be a text");
            }
            *text = value.get<std::string>();
        } else if (name == "port") {
            int64_t port = 0;
            if (Core::Status status = WholeNumber(value, "port", 0, 65535, &port); !status.ok()) {
                return status;
            }
            settings.port = static_cast<int>(port);
        } else if (name == "maxAmount") {
            int64_t units = 0;
            if (Core::Status status = WholeNumber(value, "maxAmount", 1, 1000000000000, &units);
                !status.ok()) {
                return status;
            }
            // 1000000 units become 100000000 cents. The upper limit of 1000000000000 units keeps
            // the product far inside 64 bits.
            settings.maxAmountCents = units * 100;
        } else if (name == "repeatWindowSeconds") {
            int64_t seconds = 0;
            if (Core::Status status = WholeNumber(value, "repeatWindowSeconds", 0, 86400 * 30, &seconds);
                !status.ok()) {
                return status;
            }
            settings.repeatWindowMs = seconds * 1000;
        } else if (name == "store") {
            if (Core::Status status = ReadStore(value, &settings); !status.ok()) {
                return status;
            }
        } else if (name == "connections") {
            if (Core::Status status = ReadConnections(value, &settings.connections); !status.ok()) {
                return status;
            }
        } else if (name == "passRule") {
            auto rule = PassRule::FromJson(value);
            if (!rule.ok()) {
                return rule.status();
            }
            settings.passRule = std::move(rule).value();
        } else if (name == "configAnswer") {
            auto answer = ConfigAnswer::FromJson(value);
            if (!answer.ok()) {
                return answer.status();
            }
            settings.configAnswer = std::make_shared<const ConfigAnswer>(std::move(answer).value());
        } else {
            return Invalid(name + ": unknown setting");
        }
    }
    // Done after the loop because both "store" and "storePath" may set the path, and the default
    // file name is resolved here as well. Empty paths are skipped: joined to the folder, an unset
    // TLS path would look as if it had been given.
    for (std::string* path : {&settings.storePath, &settings.tlsCertificate, &settings.tlsKey}) {
        if (!path->empty()) {
            *path = Resolve(baseFolder, *path);
        }
    }

    // A variable that is set but empty still counts, so an empty REDEEM_SERVER_HOST replaces the
    // file's host and is refused below.
    if (auto host = environment("REDEEM_SERVER_HOST")) {
        settings.host = *host;
    }
    if (auto port = environment("REDEEM_SERVER_PORT")) {
        auto parsed = ParsePort(*port);
        if (!parsed) {
            return Invalid("REDEEM_SERVER_PORT: must be a whole number from 0 to 65535");
        }
        settings.port = *parsed;
    }
    if (auto key = environment("REDEEM_SERVER_KEY")) {
        settings.transportKey = *key;
    }
    if (auto store = environment("REDEEM_SERVER_STORE")) {
        // The form of the text picks the kind, whatever the file chose: a PostgreSQL URL selects
        // that store, and anything else is taken as a SQLite path.
        if (IsPostgresUrl(*store)) {
            settings.storeKind = StoreKind::PostgreSql;
            settings.storeUrl = *store;
        } else {
            settings.storeKind = StoreKind::Sqlite;
            settings.storePath = *store;
        }
    }

    if (settings.host.empty()) {
        return Invalid("host: must not be empty");
    }
    // Checked only now, so the file may leave the key out when the environment supplies it.
    if (!IsTransportKey(settings.transportKey)) {
        return Invalid("transportKey: must be 16 ASCII letters or digits (setting or REDEEM_SERVER_KEY)");
    }
    if (settings.storePath.empty()) {
        return Invalid("storePath: must not be empty");
    }
    // True when exactly one of the two is set.
    if (settings.tlsCertificate.empty() != settings.tlsKey.empty()) {
        return Invalid("tlsCertificate and tlsKey: give both or neither");
    }
    // There is no default for this one, and RedeemService uses the pointer without testing it.
    if (!settings.configAnswer) {
        return Invalid("configAnswer: missing");
    }
    return settings;
}

Core::Result<Settings> Settings::Load(const std::string& path, const EnvironmentReader& environment) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Core::NotFoundError("cannot read settings file " + path);
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which Parse then refuses as not being a JSON object.
    text << in.rdbuf();
    if (in.bad()) {
        return Core::IoError("cannot read settings file " + path);
    }
    // A bare "settings.json" has no parent folder, so the path is made absolute first; otherwise
    // the base would be empty and relative paths would stay unresolved.
    auto settings = Parse(text.str(), environment, std::filesystem::absolute(path).parent_path());
    if (!settings.ok()) {
        // Keeps the kind of the error, so callers can still tell the cases apart, and only puts
        // the file name in front.
        return Core::Status(settings.status().kind(), path + ": " + settings.status().message());
    }
    return settings;
}

EnvironmentReader ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // Tested first because a std::string must not be built from a null pointer. The value is
        // copied, as the memory behind getenv may change with the environment.
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

}  // namespace Redeem
