#pragma once

#include <cstdint>
#include <tuple>

#include "game/reflect/Members.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace Game::Events {

// A request for a coin or fragment fly animation (typed).
class ECoins {
public:
    static constexpr const char* EventName = "ECoins";

    bool Add{false};
    bool ShowAnim{false};
    bool ShowFragAnim{false};
    bool UseTarget{false};
    Core::Vector3 TargetPos;  // world position
    Scene::ObjectRef TargetObj;

    // The members by name, for event logs.
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"Add", &ECoins::Add},
                          Reflect::Member{"ShowAnim", &ECoins::ShowAnim},
                          Reflect::Member{"ShowFragAnim", &ECoins::ShowFragAnim},
                          Reflect::Member{"UseTarget", &ECoins::UseTarget},
                          Reflect::Member{"TargetPos", &ECoins::TargetPos},
                          Reflect::Member{"TargetObj", &ECoins::TargetObj}};
    }
};

}  // namespace Game::Events
