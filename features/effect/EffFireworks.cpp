/*
 * Plays a random-order show over the particle systems gathered from the direct children. Awake
 * stores them in child order, and Show drains a list of indices into that vector, drawing one at
 * random, firing it and waiting a short random gap before the next draw. Play starts Show as a
 * task of this component, and OnEnable calls it when autoplay is set. Awake has to run first,
 * because a show over an empty vector ends at once.
 */
#include "features/effect/EffFireworks.h"

#include "framework/audio/IAudio.h"
#include "framework/extra/Services.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Delay.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Transform.h"

namespace Game::Vexa::Effect {

void EffFireworks::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& /*context*/) {
    Scene::Fields::RequireOnly(f, {"IsAutoPlay", "IsAutoRanPos", "IsAudio"}, "EffFireworks");
    IsAutoPlay = Scene::Fields::ReadBool(f, "IsAutoPlay", IsAutoPlay);
    IsAutoRanPos = Scene::Fields::ReadBool(f, "IsAutoRanPos", IsAutoRanPos);
    IsAudio = Scene::Fields::ReadBool(f, "IsAudio", IsAudio);
}

void EffFireworks::Awake() {
    Scene::Transform& t = transform();
    _particleSystems.clear();
    for (int i = 0; i < t.childCount(); ++i) {
        _particleSystems.emplace_back(t.GetChild(i)->gameObject().GetComponent<Scene::ParticleSystem>());
    }
    _indexs.clear();
}

void EffFireworks::OnEnable() {
    if (IsAutoPlay) {
        Play();
    }
}

void EffFireworks::Play() {
    Tasks().Start(Show());
}

Async::Task<> EffFireworks::Show() {
    const int n = static_cast<int>(_particleSystems.size());
    _indexs.clear();
    for (int i = 0; i < n; ++i) {
        _indexs.push_back(i);
    }
    // Horizontal share of each child in whole units: 4 children give 1080 / 4 = 270. The fallback
    // avoids a division by zero; without children the loop below never runs.
    const int spacing = n > 0 ? 1080 / n : 250;
    Core::IRandom& random = Core::Randoms::Cosmetic();
    while (!_indexs.empty()) {
        const int k = random.Range(0, static_cast<int>(_indexs.size()));
        // k is a place in the shrinking list, j the child it names. The two drift apart after the
        // first erase.
        const int j = _indexs[static_cast<size_t>(k)];
        Scene::ParticleSystem* system = _particleSystems[static_cast<size_t>(j)].Get();
        if (system == nullptr) {
            // A child without its particle system: the template is wrong, and the show ends here.
            Core::Log::Warning(Core::Format("EffFireworks: child {0} of {1} has no particle system", j,
                                            gameObject().name()));
            co_return;
        }
        if (IsAudio) {
            if (auto audio = Norvik::Extra::Services::Find<Norvik::Extra::Audio::IAudio>()) {
                audio->SimplePlaySound(Sound, 0, "mp3");
            }
        }
        system->Play();
        if (IsAutoRanPos) {
            const int r = random.Range(-100, 100);
            const float y = random.Range(-800.f, 800.f);
            // The column follows the child index, not the firing order. With 4 children the
            // centres are -270, 0, 270 and 540, each then shifted by r.
            const Core::Vector3 position{static_cast<float>(spacing * (j + 1) - 540 + r), y, 0};
            system->transform().SetLocalPosition(position);
            Core::Log::Info(Core::Format("par:=={0}", Core::Format("({0:F2}, {1:F2}, {2:F2})", position.x,
                                                                    position.y, position.z)));
        }
        // Erasing by place takes this child out of the draw, so it cannot fire twice in one pass.
        _indexs.erase(_indexs.begin() + k);
        const int gap = random.Range(0, 300);
        // The wait is bound to the system just played, so its destruction cancels the delay and
        // ends the show.
        if (co_await Async::SuppressCancel(Async::DelayUnscaled(gap, system->DestroyToken()))) {
            co_return;
        }
    }
}

}  // namespace Game::Vexa::Effect
