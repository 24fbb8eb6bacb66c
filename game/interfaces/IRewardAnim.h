#pragma once

#include <optional>
#include <string>

#include "game/controller/IController.h"
#include "game/interfaces/AnimType.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace Game {

// The reward animation service (coins and fragments flying to the HUD); the start-up wakes and starts it.
// Positions are world positions of the UI camera's space. Main thread only.
class IRewardAnim : public IController {
public:
    // The top of the top-screen stack; none while it is empty.
    virtual std::optional<std::string> GetTopUI() const = 0;
    virtual void SetTopUI(const std::string& uiName) = 0;
    // Pops only when uiName is on top.
    virtual void RemoveTopUI(const std::string& uiName) = 0;
    // 20 coins burst around startPos and fly to targetPos, each punching targetGo's scale on landing;
    // completes once every coin is back in the pool. targetGo must outlive the burst.
    virtual Async::Task<> PlayCoinAnim(Core::Vector3 startPos, Core::Vector3 targetPos, Effect::AnimType type,
                                       Scene::ObjectRef targetGo) = 0;
    // The same burst, ended quietly when the service cancels it; coins fly only while targetGo exists and
    // punch it only when targetAnim is set.
    virtual Async::Task<> PlayCoinAnim(Core::Vector3 startPos, Core::Vector3 targetPos, Effect::AnimType type,
                                       Scene::ObjectRef targetGo, bool targetAnim) = 0;
};

}  // namespace Game
