#pragma once
// LevelUpEffect: the level-up orb. It charges on the merged tile, flies along a bent path to a tile of
// the smallest grade and bursts there. Its three particle systems sit on children named in the
// template (fields "explosion", "lighting", "explosion2": object paths, all required). Owned by the
// level-up pool. Everything happens at depth 10, the board plane.
//
// The awaitables end with Async::OperationCanceled when the orb is destroyed meanwhile.

#include "platform/async/Task.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Scene {
class ParticleSystem;
}

namespace Game {

class LevelUpEffect final : public Scene::Component {
public:
    static constexpr int ChargeMs = 666;

    // Registers the component type "LevelUpEffect" for the orb template (idempotent).
    static void RegisterType();

    // Constant colour: colour over lifetime from colour to colour, on the system and on each direct
    // child that has a particle system.
    static void ChangeColor(Scene::ParticleSystem& system, Core::Color color);
    // Fade-in colour: from colour at alpha 0 to colour, on the system and each direct child system.
    static void ChangeColor2(Scene::ParticleSystem& system, Core::Color color);

    // Charge at start, then fly to target in durS seconds; completes on arrival.
    Async::Task<> PlayFly(Core::Vector3 start, Core::Vector3 target, Core::Color color, float durS);
    // The charge burst: 666 ms.
    Async::Task<> Wait(Core::Color color);
    // The flight along the bent path, with its trail.
    Async::Task<> Fly(Core::Vector3 start, Core::Vector3 target, Core::Color color, float durS);
    // The arrival burst, for its main duration.
    Async::Task<> PlayExplosion(Core::Color color);

    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

    Scene::ParticleSystem* explosion = nullptr;
    Scene::ParticleSystem* lighting = nullptr;
    Scene::ParticleSystem* explosion2 = nullptr;

private:
    // Stop, clear and deactivate.
    static void Finish(Scene::ParticleSystem& system);
};

}  // namespace Game
