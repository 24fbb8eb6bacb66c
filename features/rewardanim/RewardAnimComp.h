#pragma once
// RewardAnimComp: the component of the reward sprite template: its image, the faces selectable by
// ERewardAnimIndex and two particle systems (Boom, the burst; Tran, the trail) that the template plays.
//
// Template fields: "Boom", "Tran" (objects with a ParticleSystem), "sprites" (array of sprites, see
// Scene::InstanceContext::ReadSprite).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Image.h"

namespace Game::Vexa::Effect {

class RewardAnimComp : public Scene::Component {
public:
    Scene::Ref<Scene::ParticleSystem> Boom;
    Scene::Ref<Scene::ParticleSystem> Tran;
    std::vector<std::shared_ptr<const Scene::Sprite>> sprites;
    float EmissionNumInit = 10;

    // Takes the image and the trail's emission rate.
    void Awake() override;
    // The face at index of sprites; an index outside them is logged and changes nothing.
    void SetSprite(int32_t index);
    void SetSprite(std::shared_ptr<const Scene::Sprite> sprite);
    // The burst particles' lifetime in seconds; 0 without them.
    float GetBoomDuration() const;
    void SetTranEmission(bool isStop);
    void Stop(bool isChildren);
    void Play() {}
    UI::Image* Image() const { return _image.Get(); }

    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    Scene::Ref<UI::Image> _image;
};

}  // namespace Game::Vexa::Effect
