#pragma once
// FragRedeemInfo: one fixed prize of the puzzle-fragment redeem, copied whole.
#include <cstdint>
#include <string>

namespace Game {

struct FragRedeemInfo {
    std::string Dec;       // description shown on the entry
    std::string IconName;  // the child of the screen's icon holder whose image shows the prize
    int32_t Price = 0;     // fragments the prize costs
};

}  // namespace Game
