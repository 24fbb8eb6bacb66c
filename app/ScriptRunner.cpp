/*
 * Each step passes two checks in RunScript, first for a quit and then for the time limit, before
 * Step turns it into calls on the pointer, the frames or the app events. Step reports trouble
 * through its status alone; RunScript adds the line number and ends the run there, keeping the
 * drags counted so far.
 */
#include "app/ScriptRunner.h"

#include <string>

#include "app/Frames.h"
#include "app/Pointer.h"
#include "platform/rx/AppEvents.h"

namespace Host {

namespace {

Core::Status Step(const ScriptStep& step, Frames& frames, Pointer& pointer) {
    switch (step.kind) {
        case StepKind::Wait:
            // A false result is an error only if no quit was asked: a wait cut short by a quit
            // succeeds, and RunScript ends at its next check.
            if (!frames.RunFor(step.ms) && !frames.QuitAsked()) {
                return Core::DeadlineExceededError("stopped at --max-ms");
            }
            return {};
        case StepKind::Drag:
            return pointer.Drag(step.cells);
        case StepKind::Press:
            // front() needs a non-empty list, so a press or move step must carry its cell.
            return pointer.Press(step.cells.front());
        case StepKind::Move:
            return pointer.Move(step.cells.front());
        case StepKind::Release:
            pointer.Release();
            return {};
        case StepKind::Click:
            return pointer.Click(step.path);
        case StepKind::Type:
            return pointer.Type(step.path, step.text);
        case StepKind::Focus:
            Rx::AppEvents::RaiseFocus(step.on);
            frames.Frame();
            return {};
        case StepKind::Pause:
            Rx::AppEvents::RaisePause(step.on);
            frames.Frame();
            return {};
        case StepKind::Quit:
            frames.Quit();
            return {};
    }
    return {};
}

}  // namespace

ScriptOutcome RunScript(const std::vector<ScriptStep>& script, Frames& frames, Pointer& pointer) {
    ScriptOutcome outcome;
    for (const ScriptStep& step : script) {
        // Tested before the limit, so a run that has quit ends in success even when the limit is
        // reached too.
        if (frames.QuitAsked()) {
            return outcome;
        }
        if (frames.LimitReached()) {
            outcome.status =
                Core::DeadlineExceededError("stopped at --max-ms before line " + std::to_string(step.line));
            return outcome;
        }
        if (auto done = Step(step, frames, pointer); !done.ok()) {
            outcome.status =
                Core::Status(done.kind(), "line " + std::to_string(step.line) + ": " + done.message());
            return outcome;
        }
        // A failed drag has already returned above and is not counted.
        if (step.kind == StepKind::Drag) {
            ++outcome.moves;
        }
    }
    return outcome;
}

}  // namespace Host
