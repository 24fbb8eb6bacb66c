#pragma once
// ICommand: the one first-in-first-out queue of a move's commands. Each Add* builds its record and
// appends it; nothing else happens until the command loop drains the queue, once a frame, handing each
// command to the handler of its state. Main thread only.

#include <vector>

#include "game/interfaces/CState.h"
#include "platform/core/Math.h"

namespace Game::Controller::Command {

class ICommand {
public:
    virtual ~ICommand() = default;

    // position: a world position (the record keeps it in board coordinates).
    virtual void AddTouchCommand(CState state, Core::Vector3 position) = 0;
    virtual void AddConnectCommand(CState state, Core::Vector2Int crood) = 0;
    virtual void AddMergeCommand(std::vector<Core::Vector2Int> croods) = 0;
    virtual void AddShuffleCommand() = 0;
    virtual void AddFilterCommand(int filter) = 0;
    virtual void AddDoubleCommand() = 0;
    virtual void AddPostCommand(int len, int p, double score, int ppNodeCount, int amNodeCount) = 0;
    virtual void AddHitCommand() = 0;
    virtual void AddCrashNodeCommand(Core::Vector2Int crood) = 0;
    virtual void AddBoomCommand(int p, double score, int len, Core::Vector2Int last,
                                std::vector<Core::Vector2Int> croods, int ppNodeCount, int amNodeCount) = 0;
    virtual void AddFallCommand(int p, double score, int len, Core::Vector2Int last,
                                std::vector<Core::Vector2Int> croods, int ppNodeCount, int amNodeCount) = 0;
    // Note the order: p, score, len (AddPostCommand takes len first).
    virtual void AddVEXACommand(int p, double score, int len, int ppNodeCount, int amNodeCount) = 0;

    virtual void Dispose() = 0;
};

}  // namespace Game::Controller::Command
