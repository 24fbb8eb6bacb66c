#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/controller/IController.h"
#include "game/interfaces/AnimType.h"
#include "game/interfaces/ERewardAnimIndex.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace Scene {
class Sprite;
}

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

    // The sprite burst: min(num, 20) reward sprites fan out within radius of startPos, drop and curve to
    // targetWorldPos one after another; each arrival passes num / that count to onStepComplete. The
    // arrival callback and share are the service's, so a later burst takes them over for the rest of an
    // earlier one. Returns at once.
    virtual void PlayAnim(Core::Vector3 startPos, Core::Vector3 targetWorldPos, int32_t num,
                          Vexa::Effect::ERewardAnimIndex animType, float radius,
                          std::function<void(int32_t)> onStepComplete) = 0;
    // The same with the face spr.
    virtual void PlayAnimBySpr(Core::Vector3 startPos, Core::Vector3 targetWorldPos, int32_t num,
                               std::shared_ptr<const Scene::Sprite> spr, float radius,
                               std::function<void(int32_t)> onStepComplete) = 0;
    // The circle burst: min(number, 20) sprites spread in a circle of 200 around startPos, then shoot to
    // targetPos 50 ms apart, each arrival passing the share to stepAction. Goes on in the background; a
    // cancelled ct stops it at its next wait, leaving the sprites not yet sent where they are.
    virtual void PlayCircleAnim(Core::Vector3 startPos, Core::Vector3 targetPos, int32_t number,
                                Vexa::Effect::ERewardAnimIndex animType, std::function<void(int32_t)> stepAction,
                                Async::CancellationToken ct) = 0;
};

}  // namespace Game
