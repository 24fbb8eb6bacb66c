#pragma once

namespace Game {

// The reward kind of a sign-in day cell.
enum class EDailyType {
    EPP = 0,    // a PayPal cash event
    ETick = 1,  // spin tickets
};

}  // namespace Game
