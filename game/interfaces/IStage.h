#pragma once
// IStage: the puzzle board as a game controller: its size, its input lock, its view bounds, and Init,
// which wires the board and draws the stored board. Bound as a singleton; the same object is handed to
// every handler under its four faces (IStage, IStageMatrix, IStageNode, IStageLine).
//
// Column is always 5; Row is the screen adaptation's row count (5 to 8), read once at Init. The lock is
// the touch service's (ITouch): it switches touch polling only, commands already queued are still handled.

#include "game/controller/IController.h"
#include "game/interfaces/ITouch.h"
#include "game/view/Bounds.h"
#include "platform/core/Math.h"

namespace Game::Stage {

class IStage : public IController {
public:
    virtual int Row() const = 0;
    virtual int Column() const = 0;
    virtual bool IsLock() const = 0;
    // The move's lock (ITouch::Lock()).
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    // Per reason: modal screens and the tutorial hold their own.
    virtual void Lock(Controller::LockReason reason) = 0;
    virtual void Unlock(Controller::LockReason reason) = 0;
    // A chain is being built or a move runs (ITouch::IsMoving).
    virtual bool IsMoving() const = 0;
    // Re-shows the stored board: every stored cell of grade > 0 must hold a tile.
    virtual void Reset() = 0;
    // The board with a margin of 0.5, in board coordinates: centre (0.9 Column, 0.9 Row, 0), size
    // (1.8 Column + 1, 1.8 Row + 1, 0).
    virtual Bounds GetView() const = 0;
    // Takes its services, draws the stored board, places camera and backdrop, fills the handlers' context.
    // Called once, after the tile and line pools are preloaded and before "GameStart".
    virtual void Init() = 0;
};

}  // namespace Game::Stage
