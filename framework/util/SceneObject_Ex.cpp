/*
 * Brings a parent's children to a wanted count and acts on parts that may be missing. Template and
 * GameObject sources share one helper, so both follow the same rules; the free functions test
 * their part first and skip an empty one.
 */
#include "framework/util/SceneObject_Ex.h"

#include <algorithm>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"

namespace Game {

namespace {

template <class Source>
void MakeItemsFrom(Scene::Transform& parent, const Source& itemTemplate, int needCount) {
    const int count = parent.childCount();
    if (count < needCount) {
        // With 2 children and needCount 5 this runs for i = 2, 3 and 4. A null from Instantiate is
        // passed over, so the parent can end with fewer than needCount.
        for (int i = count; i < needCount; ++i) {
            if (Scene::GameObject* item = Scene::Instantiate(itemTemplate, &parent)) {
                item->SetActive(true);
            }
        }
    } else if (count > needCount) {
        // A negative needCount counts as 0, which keeps the index for GetChild in range. With 4
        // children and needCount 1, children 1 to 3 are hidden, not destroyed.
        for (int i = std::max(needCount, 0); i < count; ++i) {
            parent.GetChild(i)->gameObject().SetActive(false);
        }
    }
}

}  // namespace

void SceneObject_Ex::MakeItems(Scene::Transform& parent, const Scene::Template& itemTemplate, int needCount) {
    MakeItemsFrom(parent, itemTemplate, needCount);
}

void SceneObject_Ex::MakeItems(Scene::Transform& parent, const Scene::GameObject& itemTemplate, int needCount) {
    MakeItemsFrom(parent, itemTemplate, needCount);
}

void SceneObject_Ex::MakeItems(Scene::GameObject& parent, const Scene::Template& itemTemplate,
                               int needCount) {
    MakeItems(parent.transform(), itemTemplate, needCount);
}

void SetShown(Scene::Component* part, bool shown) {
    if (part != nullptr) {
        part->gameObject().SetActive(shown);
    }
}

void SetShown(const Scene::Ref<Scene::GameObject>& part, bool shown) {
    if (Scene::GameObject* o = part.Get()) {
        o->SetActive(shown);
    }
}

void BindClick(::UI::Button* button, std::function<void()> action) {
    if (button != nullptr) {
        button->onClick().AddListener(std::move(action));
    }
}

}  // namespace Game
