#pragma once
// The redeem SDK's settings: where the redeem server lives and the transport key it shares with it.
// Both come from the host's configuration file (config/tilechain.json), never from the code.
//
//   {"serverBaseUrl": "http://127.0.0.1:8787", "transportKey": "<16 letters or digits>",
//    "caFile": "dev-ca.pem", ...}
//
// "caFile" (optional) names a PEM file of certificate authorities that HTTPS trusts beside the system's,
// for a development server with a certificate of its own; a relative path is taken from the file's folder.
// Other members of the file belong to other parts of the game and are ignored here.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Status.h"
#include "protocol/Exchange.h"

namespace VexaNS {

struct VexaSettings {
    std::string serverBaseUrl;     // scheme, host and optional port, without a trailing "/"
    std::string transportKey;      // exactly 16 ASCII letters or digits: its bytes are the AES-128 key
    std::filesystem::path caFile;  // extra authorities for HTTPS; empty: the system's only

    // The three endpoints of the redeem server.
    std::string RuleUrl() const { return serverBaseUrl + std::string(Protocol::kConfigPath); }
    std::string CashUrl() const { return serverBaseUrl + std::string(Protocol::kSubmitPath); }
    std::string TimeUrl() const { return serverBaseUrl + std::string(Protocol::kTimePath); }

    // Reads the members from the host's configuration text; a relative caFile is taken from baseFolder.
    // A bad text is InvalidArgument; the message names the setting and never quotes the key.
    [[nodiscard]] static Core::Result<VexaSettings> Parse(std::string_view configText,
                                                          const std::filesystem::path& baseFolder = {});
    // Parse of the file at path; an unreadable file fails as Io::Files::Read does, naming the path.
    [[nodiscard]] static Core::Result<VexaSettings> Load(const std::string& path);
};

}  // namespace VexaNS
