#pragma once
// ItemNoviceTask: one task row of the novice task screen: its text, "count/target" with the count capped
// at the target, and the done or not-done mark.
#include "game/data/VexaTask.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

namespace Game {

class ItemNoviceTask : public Scene::Component {
public:
    Scene::Ref<UI::Text> Des;
    Scene::Ref<UI::Text> Num;
    Scene::Ref<Scene::GameObject> Select;
    Scene::Ref<Scene::GameObject> Unselect;

    void Show(const cfg::Game::VexaTask& task, int num);

    // Fields: "Des", "Num", "Select", "Unselect" (object paths).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
};

}  // namespace Game
