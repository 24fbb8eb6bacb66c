#pragma once
// LottoPhyCircle: the drum of the lottery machine. Its wall is the collider on its object (a closed
// chain: balls tumble inside it); `_child1`, a box on a child, marks the exit. Whatever body touches the
// wall is sent back towards the drum's centre (DrumPush).

#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Component.h"

namespace Game::Lotto {

// The wall's contact rule, shared with LottoBot: the incoming body's speed clamped to [min, max], aimed
// from its local position at the drum's. Contacts of objects without a body are ignored.
void DrumPush(const Physics::Collision2D& contact, const Scene::Transform& drum, float min, float max);

class LottoPhyCircle : public Scene::Component, public Physics::ICollisionHandler2D {
public:
    // The exit box (template field: a child with a BoxCollider2D).
    Physics::BoxCollider2D* _child1 = nullptr;

    // The drum's material, on its body and on the exit box.
    void InitPhy(float bounciness, float friction);
    // The exit's world position as a local point of frontParent.
    Core::Vector2 GetExitPos(const Scene::Transform& frontParent) const;

    // Fields: "_child1" (object path).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void Awake() override;
    void OnCollisionEnter2D(const Physics::Collision2D& c) override { DrumPush(c, transform(), 1.f, 5.f); }
    void OnCollisionStay2D(const Physics::Collision2D& c) override { DrumPush(c, transform(), 5.f, 10.f); }
    void OnCollisionExit2D(const Physics::Collision2D& c) override { DrumPush(c, transform(), 5.f, 10.f); }

private:
    Physics::Rigidbody2D* _rigidbody = nullptr;
};

}  // namespace Game::Lotto
