/*
 * Turns the stirring rod by a tween on its transform, which carries the kinematic child bodies
 * round. Awake collects those bodies, so InitPhy reaches them only afterwards. StartRotate and
 * StopRotate are linked by the transform, used as the tween's target.
 */
#include "minigames/lotto/machine/LottoPhyRod.h"

#include <memory>

#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Game::Lotto {

void LottoPhyRod::Awake() {
    _rigidbodies = gameObject().GetComponentsInChildren<Physics::Rigidbody2D>(true);
    _colliders = gameObject().GetComponentsInChildren<Physics::PolygonCollider2D>(true);
    for (Physics::Rigidbody2D* body : _rigidbodies) {
        // Kinematic pieces push the balls but are not pushed back, so only the tween sets the
        // rod's angle.
        body->SetBodyType(Physics::BodyType::Kinematic);
        body->SetContinuous(true);
        body->WakeUp();
        body->SetMass(1.f);
        body->SetGravityScale(0.f);
    }
}

void LottoPhyRod::InitPhy(float bounciness, float friction) {
    auto material = std::make_shared<Physics::PhysicsMaterial>("LottoPhyRod", bounciness, friction);
    for (Physics::Rigidbody2D* body : _rigidbodies) {
        body->SetSharedMaterial(material);
    }
}

void LottoPhyRod::StartRotate(float duration) {
    // With a duration of 1.8 this is about 199 degrees a second; incremental loops end at 359,
    // then 718, so the rod never jumps back.
    Tween::LocalRotate(transform(), {0.f, 0.f, 359.f}, duration, Tween::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Tween::Ease::Linear)
        .SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Incremental)
        .SetLink(gameObject())
        .SetTarget(&transform());
}

void LottoPhyRod::StopRotate() {
    // Finds the tween by the target set in StartRotate; the rod stays at the angle it has reached.
    Tween::Kill(&transform());
}

}  // namespace Game::Lotto
