#pragma once
// redeem-server's log lines go through the platform log, one call at a time: the server logs from its
// worker threads while the platform log serves a single-threaded game.

#include <string_view>

namespace Redeem::ServerLog {

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);

}  // namespace Redeem::ServerLog
