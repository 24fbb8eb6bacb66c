#pragma once
// ITouch: polling of the primary pointer, once a frame, into touch commands.
//
// Input is locked per reason: polling runs only while no reason holds, and each owner releases only its
// own reason (a modal screen closing mid-move does not free a board whose tiles still fall). Lock() and
// Unlock() without a reason are the move's. A lock that falls during a press drops the chain unmerged.
// Commands queued before a lock are still handled. Main thread only.

#include <cstdint>

namespace Game::Controller {

enum class LockReason : uint32_t {
    Move = 1u << 0,      // a move in progress: from the merge to its post step
    Modal = 1u << 1,     // a modal screen other than the HUD is open
    Tutorial = 1u << 2,  // a tutorial holds the board
};

class ITouch {
public:
    virtual ~ITouch() = default;

    // True while polling is off: before "GameStart", after "GameEnd", or while any reason holds.
    virtual bool IsLock() const = 0;
    // The move's lock: Lock(LockReason::Move).
    virtual void Lock() = 0;
    // Releases the move's lock only: Unlock(LockReason::Move).
    virtual void Unlock() = 0;
    // Idempotent per reason.
    virtual void Lock(LockReason reason) = 0;
    virtual void Unlock(LockReason reason) = 0;
    // True from a press until its release or cancel, and while the move's lock holds: a chain may be
    // under the finger, or a move's tiles are still merging, crashing or falling.
    virtual bool IsMoving() const = 0;

    virtual void Dispose() = 0;
};

}  // namespace Game::Controller
