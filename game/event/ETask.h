#pragma once

#include <tuple>

namespace Game {

// Raised on every change of the novice tasks' progress and on the test day change; no members.
class ETask {
public:
    static constexpr const char* EventName = "ETask";

    static constexpr auto Members() { return std::tuple<>{}; }
};

}  // namespace Game
