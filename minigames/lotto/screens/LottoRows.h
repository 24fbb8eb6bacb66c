#pragma once
// Rows of the lottery's lists: copies of the row template the screen holds, made under a list's content
// and active. nullptr (logged) without a template or when the copy lacks the row's behaviour.
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace Game::Lotto {

template <class T>
T* AddRow(const Scene::Transform* itemTemplate, Scene::Transform& content, const std::string& screen) {
    if (itemTemplate == nullptr) {
        Core::Log::Error(screen + ": no row template");
        return nullptr;
    }
    Scene::GameObject* object = Scene::Instantiate(itemTemplate->gameObject(), &content);
    if (object == nullptr) {
        return nullptr;
    }
    T* row = object->GetComponent<T>();
    if (row == nullptr) {
        Core::Log::Error(screen + ": the row template has no row behaviour");
        Scene::GameObject::Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    return row;
}

}  // namespace Game::Lotto
