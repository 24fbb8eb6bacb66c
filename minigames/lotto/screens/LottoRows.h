#pragma once
// Rows of the lottery's lists: made from their own template file under a list's content, active, since
// scene objects cannot be copied at run time. nullptr (logged) when the template does not load.
#include <memory>
#include <string>

#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace Game::Lotto {

template <class T>
T* AddRow(App::VirtualFileSystem* files, const std::string& path, Scene::Transform& content) {
    if (files == nullptr) {
        Core::Log::Error("Lotto rows: no file system for " + path);
        return nullptr;
    }
    auto row = Scene::Assets::LoadTemplate(*files, path);
    if (!row.ok()) {
        Core::Log::Error("Lotto rows: " + row.status().ToString());
        return nullptr;
    }
    Scene::GameObject* object = Scene::Instantiate(*row, &content);
    if (object == nullptr) {
        return nullptr;
    }
    object->SetActive(true);
    return object->GetComponent<T>();
}

}  // namespace Game::Lotto
