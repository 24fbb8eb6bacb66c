#pragma once
// The redeem SDK's settings: where the redeem server lives and the transport key it shares with it.
// Both come from the host's configuration file (config/tilechain.json), never from the code.
//
//   {"serverBaseUrl": "http://127.0.0.1:8787", "transportKey": "<16 letters or digits>", ...}
//
// Other members of the file belong to other parts of the game and are ignored here.

#include <string>
#include <string_view>

#include "platform/core/Status.h"

namespace VexaNS {

struct VexaSettings {
    std::string serverBaseUrl;  // scheme, host and optional port, without a trailing "/"
    std::string transportKey;   // exactly 16 ASCII letters or digits: its bytes are the AES-128 key

    // The three endpoints of the redeem server.
    std::string RuleUrl() const { return serverBaseUrl + "/mulitConfigV2_1"; }
    std::string CashUrl() const { return serverBaseUrl + "/submitV2_1"; }
    std::string TimeUrl() const { return serverBaseUrl + "/timestamp"; }

    // Reads the two members from the host's configuration text. A bad text is InvalidArgument; the
    // message names the setting and never quotes the key.
    [[nodiscard]] static Core::Result<VexaSettings> Parse(std::string_view configText);
    // Parse of the file at path; an unreadable file fails as Io::Files::Read does, naming the path.
    [[nodiscard]] static Core::Result<VexaSettings> Load(const std::string& path);
};

}  // namespace VexaNS
