/*
 * Keeps balls moving inside the drum and tells where they leave it. Each wall contact goes through
 * DrumPush, which replaces the body's velocity instead of adding a force. Awake prepares the body
 * that InitPhy later gives its material, so InitPhy must come after it.
 */
#include "minigames/lotto/machine/LottoPhyCircle.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game::Lotto {

void DrumPush(const Physics::Collision2D& contact, const Scene::Transform& drum, float min, float max) {
    Physics::Rigidbody2D* body = contact.rigidbody;
    if (body == nullptr) {
        return;
    }
    const float speed = std::clamp(body->velocity().magnitude(), min, max);
    // Local positions are subtracted directly, so body and drum must share one parent space for
    // this to point at the centre. With limits 1 and 5, a ball at (30, -40) moving at 8 towards a
    // drum at (0, 0) gets direction (-0.6, 0.8) and velocity (-3, 4).
    const Core::Vector3 toCentre = drum.localPosition() - body->transform().localPosition();
    body->SetVelocity(Core::Vector2(toCentre.x, toCentre.y).normalized() * speed);
}

void LottoPhyCircle::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"_child1"}, "LottoPhyCircle");
    _child1 = context.ReadComponent<Physics::BoxCollider2D>(fields, "_child1");
}

void LottoPhyCircle::Awake() {
    _rigidbody = gameObject().GetComponent<Physics::Rigidbody2D>();
    if (_rigidbody == nullptr) {
        _rigidbody = gameObject().AddComponent<Physics::Rigidbody2D>();
    }
    // Kinematic, so hits from the balls cannot move the drum.
    _rigidbody->SetBodyType(Physics::BodyType::Kinematic);
    _rigidbody->SetContinuous(true);
    _rigidbody->WakeUp();
}

void LottoPhyCircle::InitPhy(float bounciness, float friction) {
    auto material = std::make_shared<Physics::PhysicsMaterial>("LottoPhyCircle", bounciness, friction);
    _rigidbody->SetSharedMaterial(material);
    if (_child1 != nullptr) {
        _child1->SetSharedMaterial(material);
    }
    Core::Log::Info("child1 : " + (_child1 ? _child1->gameObject().name() : std::string("null")) +
                    ", _rigidbody : " + gameObject().name());
}

Core::Vector2 LottoPhyCircle::GetExitPos(const Scene::Transform& frontParent) const {
    // Without an exit box the drum's own position serves as the exit.
    const Scene::Transform& exit = _child1 ? _child1->transform() : transform();
    const Core::Vector3 local = frontParent.InverseTransformPoint(exit.position());
    return {local.x, local.y};
}

}  // namespace Game::Lotto
