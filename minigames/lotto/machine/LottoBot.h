#pragma once
// LottoBot: a wall piece under the drum that sends what touches it back towards the drum's centre, as
// the drum's wall does.

#include "platform/physics/Collider2D.h"
#include "platform/scene/Component.h"

namespace Game::Lotto {

class LottoBot : public Scene::Component, public Physics::ICollisionHandler2D {
public:
    void Awake() override;
    void OnCollisionEnter2D(const Physics::Collision2D& c) override;
    void OnCollisionStay2D(const Physics::Collision2D& c) override;
    void OnCollisionExit2D(const Physics::Collision2D& c) override;

private:
    Scene::Transform* _circle = nullptr;  // the drum above it
};

}  // namespace Game::Lotto
