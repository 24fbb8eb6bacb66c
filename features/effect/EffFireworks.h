#pragma once
// EffFireworks: a fireworks show: every direct child's particle system fires once per show, in random
// order, 0 to 299 ms of real time apart, each with the sound "rainbow" (IsAudio) and, with IsAutoRanPos,
// at a random place across a band 1080 units wide. Its own object carries no particle system, so the
// base's Play(onComplete) and Stop do nothing here. A show starts whenever the object is enabled
// (IsAutoPlay) and ends early when a played child goes or a child lacks its particle system.
//
// Template fields: "IsAutoPlay", "IsAutoRanPos", "IsAudio" (bools).
#include <cstdint>
#include <vector>

#include "features/effect/ABaseParEffect.h"

namespace Game::Vexa::Effect {

class EffFireworks : public ABaseParEffect {
public:
    static constexpr const char* Sound = "rainbow";

    bool IsAutoPlay = true;
    bool IsAutoRanPos = false;
    bool IsAudio = true;

    // Takes the children's particle systems; the base's own is left absent.
    void Awake() override;
    void OnEnable() override;
    // Starts a show and returns at its first wait.
    void Play() override;
    using ABaseParEffect::Play;

    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    Async::Task<> Show();

    std::vector<Scene::Ref<Scene::ParticleSystem>> _particleSystems;
    std::vector<int32_t> _indexs;
};

}  // namespace Game::Vexa::Effect
