#pragma once

#include <tuple>

namespace Game {

// The first free PayPal pop has been collected: the HUD bar shows its PayPal tutorial. No members.
class EPaypalTutorial {
public:
    static constexpr const char* EventName = "EPaypalTutorial";

    static constexpr auto Members() { return std::tuple<>{}; }
};

}  // namespace Game
