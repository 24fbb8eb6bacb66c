#pragma once
// Template-field readers shared by the widgets: eases by name and lists of object references.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"

namespace Game::WidgetFields {

// An ease written by name ("Linear", "OutBack"); an unknown name is a template error.
inline Tween::Ease ReadEase(const nlohmann::json& f, std::string_view key, Tween::Ease fallback) {
    auto it = f.find(std::string(key));
    if (it == f.end()) {
        return fallback;
    }
    const std::string name = it->is_string() ? it->get<std::string>() : "";
    std::optional<Tween::Ease> ease = Tween::EaseFromName(name);
    if (!ease) {
        throw Scene::TemplateError("field '" + std::string(key) + "': unknown ease '" + name + "'");
    }
    return *ease;
}

// An array of object paths, each holding a T: {"key": ["A", "B/C"]}. Absent gives an empty list.
template <class T>
std::vector<Scene::Ref<T>> ReadComponents(const nlohmann::json& f, std::string_view key,
                                          const Scene::InstanceContext& context) {
    std::vector<Scene::Ref<T>> out;
    auto it = f.find(std::string(key));
    if (it == f.end() || it->is_null()) {
        return out;
    }
    if (!it->is_array()) {
        throw Scene::TemplateError("field '" + std::string(key) + "': expected an array of object paths");
    }
    for (const auto& path : *it) {
        if (!path.is_string()) {
            throw Scene::TemplateError("field '" + std::string(key) + "': expected an array of object paths");
        }
        out.emplace_back(&context.RequireComponent<T>(path.get<std::string>()));
    }
    return out;
}

}  // namespace Game::WidgetFields
