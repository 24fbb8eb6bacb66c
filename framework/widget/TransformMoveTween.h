#pragma once
// TransformMoveTween: a tween component that moves a transform's local position (its own transform
// unless the template names a target). The first play gets it ready once: with autoOrigin it starts from
// where the target stands (ping-pong and autoTarget off), otherwise the target is put at From and starts
// there; it ends at the target's current position with autoTarget, else at To. A play while a leg runs
// does nothing; origin equal to the end finishes at once. With ping-pong the legs then run To -> From
// (after pongDelay) and From -> To (after pingDelay) until Stop. The legs die with the target's object.
#include <optional>

#include "platform/core/Math.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Handle.h"
#include "platform/tween/TweenComponent.h"

namespace Game {

class TransformMoveTween : public Tween::TweenComponent<Scene::Transform, Core::Vector3> {
public:
    std::optional<Core::Vector3> origin_value;
    std::optional<Core::Vector3> target_value;
    bool ready_flag = false;
    bool valid_tween = true;
    bool pingpong_switch = false;

    void Play() override;
    void Stop() override;
    // A leg is running.
    bool IsPlaying() const { return leg_.IsActive(); }

    void Awake() override;
    void OnDestroy() override;

    // Fields: those of the tween component family.
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    void Ready();
    void LegEnd();
    void StartLeg(Core::Vector3 from, Core::Vector3 to, float delaySeconds);

    Tween::Tweener leg_;
    bool targetGiven_ = false;
};

}  // namespace Game
