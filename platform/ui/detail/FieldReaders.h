#pragma once
// Private: template-field readers shared by the UI components. Not part of the public API.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/RectTransform.h"

namespace UI::detail {

template <class E>
using EnumNames = std::initializer_list<std::pair<const char*, E>>;

// An enum field given by name; a missing key gives fallback, an unknown name throws TemplateError.
template <class E>
E ReadEnum(const nlohmann::json& obj, std::string_view key, E fallback, EnumNames<E> names) {
    auto it = obj.find(std::string(key));
    if (it == obj.end() || it->is_null()) {
        return fallback;
    }
    if (it->is_string()) {
        const std::string text = it->template get<std::string>();
        for (const auto& [name, value] : names) {
            if (text == name) {
                return value;
            }
        }
    }
    std::string known;
    for (const auto& [name, value] : names) {
        known += known.empty() ? "" : ", ";
        known += name;
    }
    throw Scene::TemplateError("field '" + std::string(key) + "': expected one of " + known + ", got " +
                               it->dump());
}

template <class E>
const char* EnumName(E value, EnumNames<E> names) {
    for (const auto& [name, v] : names) {
        if (v == value) {
            return name;
        }
    }
    return "?";
}

// A rect transform named by an object path of the instance; absent or null gives nullptr.
inline Scene::RectTransform* ReadRect(const nlohmann::json& fields, std::string_view key,
                                      const Scene::InstanceContext& context) {
    Scene::GameObject* o = context.ReadObject(fields, key);
    if (o == nullptr) {
        return nullptr;
    }
    Scene::RectTransform* rt = o->rectTransform();
    if (rt == nullptr) {
        throw Scene::TemplateError("field '" + std::string(key) + "': object '" + o->name() +
                                   "' has no RectTransform");
    }
    return rt;
}

}  // namespace UI::detail
