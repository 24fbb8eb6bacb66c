#pragma once
// The command records of a move. Cells are board cells (x, y); positions are board coordinates (world y
// plus 1.5); Coords of a merge is the chain in order (target last), of a fall or 2048 step the cells the
// move emptied. Score is the chain's sum of 2^grade; P the grade the merge made; Len the chain's length.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/interfaces/ICommandData.h"
#include "platform/core/Math.h"

namespace Game::Handler {

using Controller::Command::ICommandData;

class TouchCommand : public ICommandData {
public:
    // position is a world position; the record keeps it in board coordinates (y + 1.5).
    TouchCommand(CState state, Core::Vector3 position)
        : state_(state), Position(position.x, position.y + 1.5f, position.z) {}
    CState State() const override { return state_; }

private:
    CState state_;

public:
    Core::Vector3 Position;
};

class ConnectCommand : public ICommandData {
public:
    ConnectCommand(CState state, Core::Vector2Int crood) : state_(state), Crood(crood) {}
    CState State() const override { return state_; }

private:
    CState state_;

public:
    Core::Vector2Int Crood;
};

class MergeCommand : public ICommandData {
public:
    explicit MergeCommand(std::vector<Core::Vector2Int> coords) : Coords(std::move(coords)) {}
    CState State() const override { return state_; }
    void SetState(CState state) { state_ = state; }

private:
    CState state_ = CState::Merge;

public:
    std::vector<Core::Vector2Int> Coords;
};

// The fields of a fall and of a 2048 step.
class MoveResultCommand : public ICommandData {
public:
    MoveResultCommand(CState state, int p, double score, int len, Core::Vector2Int last,
                      std::vector<Core::Vector2Int> coords, int ppNodeCount, int amNodeCount)
        : P(p),
          Score(score),
          Len(len),
          state_(state),
          Last(last),
          Coords(std::move(coords)),
          PpNodeCount(ppNodeCount),
          AmNodeCount(amNodeCount) {}
    CState State() const override { return state_; }
    void SetState(CState state) { state_ = state; }

    int P;
    double Score;
    int Len;

private:
    CState state_;

public:
    Core::Vector2Int Last;
    std::vector<Core::Vector2Int> Coords;
    int PpNodeCount;
    int AmNodeCount;
};

class FallCommand : public MoveResultCommand {
public:
    FallCommand(int p, double score, int len, Core::Vector2Int last, std::vector<Core::Vector2Int> coords,
                int ppNodeCount, int amNodeCount)
        : MoveResultCommand(CState::Fall, p, score, len, last, std::move(coords), ppNodeCount, amNodeCount) {}
};

class BoomCommand : public MoveResultCommand {
public:
    BoomCommand(int p, double score, int len, Core::Vector2Int last, std::vector<Core::Vector2Int> coords,
                int ppNodeCount, int amNodeCount)
        : MoveResultCommand(CState::Boom, p, score, len, last, std::move(coords), ppNodeCount, amNodeCount) {}
};

class ShufflePropCommand : public ICommandData {
public:
    CState State() const override { return CState::PropShuffle; }
};

class FilterPropCommand : public ICommandData {
public:
    explicit FilterPropCommand(int filter) : Filter(filter) {}
    CState State() const override { return CState::PropFilter; }
    int Filter;  // the grade to clear
};

class DoublePropCommand : public ICommandData {
public:
    CState State() const override { return CState::PropDouble; }
};

class PropCrashCommand : public ICommandData {
public:
    explicit PropCrashCommand(Core::Vector2Int coord) : Coord(coord) {}
    CState State() const override { return CState::PropCrash; }
    Core::Vector2Int Coord;
};

class HitCommand : public ICommandData {
public:
    CState State() const override { return CState::Hit; }
};

// The fields of the end-of-move steps.
class MoveEndCommand : public ICommandData {
public:
    MoveEndCommand(int len, int p, double score, int ppNodeCount, int amNodeCount)
        : PpNodeCount(ppNodeCount), AmNodeCount(amNodeCount), Len(len), P(p), Score(score) {}
    int PpNodeCount;
    int AmNodeCount;
    int Len;
    int P;
    double Score;
};

class PostCommand : public MoveEndCommand {
public:
    PostCommand(int len, int p, double score, int ppNodeCount, int amNodeCount)
        : MoveEndCommand(len, p, score, ppNodeCount, amNodeCount) {}
    CState State() const override { return CState::Post; }
};

class VEXACommand : public MoveEndCommand {
public:
    VEXACommand(int len, int p, double score, int ppNodeCount, int amNodeCount)
        : MoveEndCommand(len, p, score, ppNodeCount, amNodeCount) {}
    CState State() const override { return CState::VEXA; }
};

}  // namespace Game::Handler
