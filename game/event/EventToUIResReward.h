#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "game/reflect/Members.h"

namespace Game::Events {

// A resource reward to show (nothing raises it).
class EventToUIResReward {
public:
    static constexpr const char* EventName = "EventToUIResReward";

    EventToUIResReward() = default;
    EventToUIResReward(std::string resName, int32_t rewardCount)
        : ResName(std::move(resName)), RewardCount(rewardCount) {}

    std::string ResName;
    int32_t RewardCount{0};

    // The members by name, for event logs.
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"ResName", &EventToUIResReward::ResName},
                          Reflect::Member{"RewardCount", &EventToUIResReward::RewardCount}};
    }
};

}  // namespace Game::Events
