#pragma once
// PanelScaleComp: a panel whose content pops in (scale 0.5 to 1, out-back, 0.3 s) when it first starts,
// and shrinks away (to 0, 0.3 s) with DoHide. Without a container nothing moves.
#include "platform/async/Task.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace Game {

class PanelScaleComp : public Scene::Component {
public:
    Scene::Ref<Scene::Transform> ScaleContainer;  // may be absent

    // Completes when the content has shrunk; at once without a container.
    Async::Task<> DoHide();

    void Start() override;

    // Fields: "ScaleContainer" (object path).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game
