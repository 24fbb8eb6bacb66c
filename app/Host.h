#pragma once
// The host's run: boots the game on the platform stand-in, drives the main loop on the virtual or the
// real clock, plays the script or the automatic moves, writes the event log, prints the view, the
// scene dump and a summary.
//
// A run ends as asked (exit 0) when the script or the moves are done, on "quit", when --max-ms is reached
// with nothing else asked, or, with nothing asked at all, once the game has started. It fails (non-zero, with
// a message) when the settings do not load, the boot does not reach "GameStart", a script step cannot run (a
// board cell off the board, a path that names no active object), or --max-ms cuts the script or the moves
// short.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/HostOptions.h"
#include "app/ScriptParser.h"

namespace Host {

struct RunReport {
    int exitCode = 0;
    std::string message;  // why the run failed; empty on success
    int moves = 0;        // moves made (script drags and automatic moves)
    int64_t gameMs = 0;   // game time the run lasted
    int64_t frames = 0;
};

// Exit codes: 0 as asked, 1 the run failed, 2 bad options, settings or script.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// options as completed by Check; out receives the view, the dump and the summary. Main thread; one run
// per process.
RunReport RunGame(const HostOptions& options, const std::vector<ScriptStep>& script, std::ostream& out);

}  // namespace Host
