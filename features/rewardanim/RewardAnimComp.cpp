/*
 * Reads the reward sprite's references from template data and controls its image, burst and trail.
 * Awake reads the trail that Deserialize has set, so the references must be in place first. Until
 * Awake finds a trail, EmissionNumInit keeps its default of 10. Calls that need the image or a
 * particle system do nothing when it is missing.
 */
#include "features/rewardanim/RewardAnimComp.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"

#include <nlohmann/json.hpp>

namespace Game::Vexa::Effect {

void RewardAnimComp::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"Boom", "Tran", "sprites"}, "RewardAnimComp");
    Boom = Scene::Ref<Scene::ParticleSystem>(context.ReadComponent<Scene::ParticleSystem>(f, "Boom"));
    Tran = Scene::Ref<Scene::ParticleSystem>(context.ReadComponent<Scene::ParticleSystem>(f, "Tran"));
    // Cleared first so that reading again replaces the list; without the field it stays empty.
    sprites.clear();
    if (auto it = f.find("sprites"); it != f.end()) {
        if (!it->is_array()) {
            throw Scene::TemplateError("field 'sprites': expected an array of sprites");
        }
        for (const nlohmann::json& sprite : *it) {
            sprites.push_back(context.ReadSprite(sprite));
        }
    }
}

void RewardAnimComp::Awake() {
    _image = Scene::Ref<UI::Image>(gameObject().GetComponent<UI::Image>());
    if (Scene::ParticleSystem* tran = Tran.Get()) {
        EmissionNumInit = tran->emissionRate();
    }
}

void RewardAnimComp::SetSprite(int32_t index) {
    // The size is cast to a signed type to match index. With 3 sprites, 0 to 2 pass, while -1 and
    // 3 are refused.
    if (index < 0 || index >= static_cast<int32_t>(sprites.size())) {
        Core::Log::Error(Core::Format("RewardAnimComp: no face {0} among {1}", index, sprites.size()));
        return;
    }
    SetSprite(sprites[static_cast<size_t>(index)]);
}

void RewardAnimComp::SetSprite(std::shared_ptr<const Scene::Sprite> sprite) {
    if (UI::Image* image = _image.Get()) {
        image->SetSprite(std::move(sprite));
        image->SetVerticesDirty();
    }
}

float RewardAnimComp::GetBoomDuration() const {
    const Scene::ParticleSystem* boom = Boom.Get();
    return boom != nullptr ? boom->startLifetime() : 0.f;
}

void RewardAnimComp::SetTranEmission(bool isStop) {
    if (Scene::ParticleSystem* tran = Tran.Get()) {
        // Restores the rate taken in Awake: a trail that began at 25 goes to 0 and back to 25.
        tran->SetEmissionRate(isStop ? 0.f : EmissionNumInit);
    }
}

void RewardAnimComp::Stop(bool /*isChildren*/) {
    if (Scene::ParticleSystem* boom = Boom.Get()) {
        boom->Stop(true);
    }
}

}  // namespace Game::Vexa::Effect
