#pragma once
// CoinAnim: one flying reward icon of the coin template, in effect-camera world space. A birth pops it
// to a point nearby with one face shown; a flight moves it to the target with its logo spinning and
// shrinks it away on arrival. Disabling it (the pool's return) jumps a running flight to its end.
// Template fields: "logo" (the spinning child), "ppGo", "amGo", "coinGo", "fragGo" (the faces).
#include "game/interfaces/AnimType.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Handle.h"

namespace Game::Effect {

class CoinAnim : public Scene::Component {
public:
    static constexpr float BornSeconds = 0.3f;
    static constexpr float MoveSeconds = 1.2f;
    static constexpr float ShrinkSeconds = 0.2f;
    static constexpr int SpinFrames = 60;

    Scene::Transform* logo = nullptr;
    Scene::GameObject* ppGo = nullptr;
    Scene::GameObject* amGo = nullptr;
    Scene::GameObject* coinGo = nullptr;
    Scene::GameObject* fragGo = nullptr;
    // The flight's scale change from 1 to 0.9.
    Tween::AnimationCurve Curve = Tween::AnimationCurve::EaseInOut(0, 0, 1, 1);

    // A cancelled birth or flight stops where it stands and completes without an error.
    Async::Task<> PlayBornAnim(Core::Vector3 targetPos, AnimType type, Async::CancellationToken ct = {});
    Async::Task<> PlayMoveAnim(Core::Vector3 targetPos, Async::CancellationToken ct = {});
    // Starts the logo spin: a turn of -12 degrees about y now and on each of the next frames, SpinFrames
    // turns in all; it stops when the coin is deactivated. A new spin starts the count again.
    void PlayImageAnim();
    // Called when the coin arrives, before it shrinks.
    virtual void ReachTarget() {}

    AnimType Type() const { return _type; }

    void Update() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    void SpinLogo();

    AnimType _type = AnimType::PP;
    // The spin runs in Update rather than as a routine: a frame wait costs far more than the turn.
    int spinLeft_ = 0;
    int64_t spinStartFrame_ = -1;
    Tween::Sequence _seq;
};

}  // namespace Game::Effect
