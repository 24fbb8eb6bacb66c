#pragma once

namespace Game {

// What a collect panel reports for the cash event it showed.
enum class FXResult {
    Success = 0,  // the pop was collected (or the panel closed after showing it)
    Fail = 1,     // the player turned the pop down
};

}  // namespace Game
