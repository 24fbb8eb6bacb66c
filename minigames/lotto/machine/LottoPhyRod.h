#pragma once
// LottoPhyRod: the stirring rod: kinematic pieces (its children's bodies and polygons) turned with the
// rod's transform.

#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Component.h"

namespace Game::Lotto {

class LottoPhyRod : public Scene::Component {
public:
    // The rod's material on every piece.
    void InitPhy(float bounciness, float friction);
    // +359° about z every duration seconds, linear, each loop adding to the last; tied to the rod.
    void StartRotate(float duration);
    void StopRotate();

    void Awake() override;

private:
    std::vector<Physics::Rigidbody2D*> _rigidbodies;
    std::vector<Physics::PolygonCollider2D*> _colliders;
};

}  // namespace Game::Lotto
