#pragma once
// CameraBind: when it starts, registers the camera on its object in the framework's service container
// under CameraKey (the camera service reads the effect camera under "EffectCamera"). Nothing with an
// empty key, without a camera or without a container. The container does not own the camera: resolve it
// while the camera's object lives (the effect camera lives as long as the game scene).
#include <string>

#include "platform/scene/Component.h"

namespace Game {

class CameraBind : public Scene::Component {
public:
    std::string CameraKey;

    void Start() override;

    // Fields: "CameraKey".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game
