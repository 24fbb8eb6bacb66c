/*
 * Fills one task row from a task record and a progress number. Deserialize binds the four
 * references, and Show then writes through them, skipping any that does not resolve.
 */
#include "features/task/ItemNoviceTask.h"

#include <algorithm>
#include <string>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"

namespace Game {

void ItemNoviceTask::Show(const cfg::Game::VexaTask& task, int num) {
    // Reaching the target exactly already counts as done, and the two marks get opposite states.
    const bool done = num >= task.Target();
    if (Scene::GameObject* o = Select.Get()) {
        o->SetActive(done);
    }
    if (Scene::GameObject* o = Unselect.Get()) {
        o->SetActive(!done);
    }
    if (UI::Text* des = Des.Get()) {
        des->SetText(task.Desc());
    }
    if (UI::Text* text = Num.Get()) {
        // With a target of 5, num 3 reads "3/5" and num 8 reads "5/5".
        text->SetText(std::to_string(std::min(num, task.Target())) + "/" + std::to_string(task.Target()));
    }
}

void ItemNoviceTask::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"Des", "Num", "Select", "Unselect"}, "ItemNoviceTask");
    Des = Scene::Ref<UI::Text>(context.ReadComponent<UI::Text>(f, "Des"));
    Num = Scene::Ref<UI::Text>(context.ReadComponent<UI::Text>(f, "Num"));
    Select = Scene::Ref<Scene::GameObject>(context.ReadObject(f, "Select"));
    Unselect = Scene::Ref<Scene::GameObject>(context.ReadObject(f, "Unselect"));
}

}  // namespace Game
