#pragma once
// GameTestRedPoint: a red-point listener for trying out keys of the tree by hand. It logs
// "GameTestRedPoint --> <count>" on every call and shows its image exactly while the count is above 0.
// Nothing in the game registers it.
#include "game/interfaces/IRedPointComp.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

namespace Game {

class GameTestRedPoint : public Scene::Component, public IRedPointComp {
public:
    Scene::Ref<::UI::Image> m_Image;  // may be unset

    void OnNumModifyAction(const RedPointNode& node) override;
    // Field: "m_Image" (object path; absent or null: none).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game
