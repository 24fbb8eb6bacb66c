#pragma once
// Game::CState: the step of a move that a queued command asks for.

#include <cstdint>

namespace Game {

enum class CState : int32_t {
    BeganTouch = 0,    // the pointer went down (TouchCommand)
    MovedTouch = 1,    // the pointer is held (TouchCommand)
    EndedTouch = 2,    // the pointer went up (TouchCommand)
    Connected = 3,     // a cell joined the chain (ConnectCommand)
    Unconnected = 4,   // the chain's last cell was taken back (ConnectCommand)
    Selected = 5,      // the touch ended; the chain is cleared (ConnectCommand)
    Merge = 6,         // merge the chain (MergeCommand)
    Fall = 7,          // compact and refill the board (FallCommand)
    Boom = 8,          // the chain reached 2048 (BoomCommand)
    PropShuffle = 9,   // shuffle prop (ShufflePropCommand)
    PropFilter = 10,   // filter prop (FilterPropCommand)
    PropDouble = 11,   // double prop (DoublePropCommand)
    PropCrash = 12,    // crash prop (PropCrashCommand)
    Hit = 13,          // show the hint (HitCommand)
    Post = 14,         // end of move (PostCommand)
    VEXA = 15,         // cash-ball step (VEXACommand)
    CancelTouch = 16,  // the board locked during a press: drop the chain unmerged (TouchCommand)
};

}  // namespace Game
