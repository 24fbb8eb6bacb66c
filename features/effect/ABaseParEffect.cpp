/*
 * Plays and stops the particle system found on its own object at wake-up, and reports each stop to
 * a stored callback. The report arrives as a component message, so OnMessage, not Play, is where
 * the callback runs.
 */
#include "features/effect/ABaseParEffect.h"

#include <cmath>

#include "platform/async/Delay.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Transform.h"

namespace Game::Vexa::Effect {

void ABaseParEffect::Awake() {
    _basePartical = Scene::Ref<Scene::ParticleSystem>(gameObject().GetComponent<Scene::ParticleSystem>());
}

void ABaseParEffect::Play() {
    if (Scene::ParticleSystem* system = _basePartical.Get()) {
        system->Play();
    }
}

void ABaseParEffect::Play(std::function<void(Scene::GameObject&)> onComplete) {
    _onPlayComplete = std::move(onComplete);
    // Its own particle system only, so a derived Play () is not started by it.
    if (Scene::ParticleSystem* system = _basePartical.Get()) {
        system->Play();
    }
}

void ABaseParEffect::Stop(bool isChildren) {
    if (Scene::ParticleSystem* system = _basePartical.Get()) {
        system->Stop(isChildren);
    }
}

void ABaseParEffect::SetScale(float scale) {
    Scene::Transform& t = transform();
    t.SetLocalScale({scale, scale, scale});
    for (int i = 0; i < t.childCount(); ++i) {
        // A child's local scale multiplies its parent's, so with scale 2 a direct child is drawn
        // at 4 times its unscaled size. Deeper descendants keep their own local scale.
        t.GetChild(i)->SetLocalScale({scale, scale, scale});
    }
}

Async::Task<> ABaseParEffect::StartDelay(float delay, std::function<void()> onDelay) {
    // Rounds to the nearest millisecond instead of cutting off: 0.0016 seconds waits 2 ms, not 1.
    co_await Async::Delay(static_cast<int>(std::lround(delay * 1000)));
    if (onDelay) {
        onDelay();
    }
}

void ABaseParEffect::OnMessage(const std::string& method, const std::any& /*arg*/) {
    if (method == Scene::ParticleSystem::kStoppedMessage && _onPlayComplete) {
        _onPlayComplete(gameObject());
    }
}

}  // namespace Game::Vexa::Effect
