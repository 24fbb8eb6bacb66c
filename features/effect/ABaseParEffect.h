#pragma once
// ABaseParEffect: the base of the reward particle effects: it wraps the particle system on its own object
// (none when the object has none: then play and stop do nothing) and calls a stored callback with its
// object each time that system stops with the stop action Callback. Placed on templates; nothing in the
// game creates it.
#include <functional>
#include <string>

#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Scene {
class ParticleSystem;
}

namespace Game::Vexa::Effect {

class ABaseParEffect : public Scene::Component {
public:
    // Takes the particle system of its own object.
    void Awake() override;
    virtual void Play();
    // Replaces the stored callback, then plays its own particle system (not a derived Play ()); the
    // callback stays for every later stop.
    virtual void Play(std::function<void(Scene::GameObject&)> onComplete);
    virtual void Stop(bool isChildren);
    // The object and each direct child get the local scale (scale, scale, scale).
    void SetScale(float scale);
    // Run on the component (Routines()): waits delay seconds of game time, then calls onDelay.
    Async::Task<> StartDelay(float delay, std::function<void()> onDelay);

    void OnMessage(const std::string& method, const std::any& arg) override;

protected:
    Scene::Ref<Scene::ParticleSystem> _basePartical;
    std::function<void(Scene::GameObject&)> _onPlayComplete;
};

}  // namespace Game::Vexa::Effect
