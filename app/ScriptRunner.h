#pragma once
// ScriptRunner: plays a parsed script on the running game, step by step, through the pointer and the
// app's focus and pause streams.

#include <vector>

#include "app/ScriptParser.h"
#include "platform/core/Status.h"

namespace Host {

class Frames;
class Pointer;

struct ScriptOutcome {
    Core::Status status;  // a failure names the line ("line 3: ..."), or says where --max-ms cut in
    int moves = 0;        // drags played
};

// Runs the steps in order until the end, "quit" (which asks frames to quit; success) or the first step
// that cannot run. frames and pointer drive the same loop.
[[nodiscard]] ScriptOutcome RunScript(const std::vector<ScriptStep>& script, Frames& frames,
                                      Pointer& pointer);

}  // namespace Host
