#pragma once
// PayloadJson: turns an event payload (a std::any) into JSON with its members by name, for the event log.
//
// A payload type is known once added: Add<T>() for a record that declares its member list
// (Reflect::HasMembers: every member by name, nested records included), Add<T>(writer) for one that
// offers getters only. An empty payload is null; a payload of a type nobody added is
// {"$type": "<its C++ type>"}, so the log still shows that something travelled.

#include <any>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/reflect/Members.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace Host {

using Json = nlohmann::ordered_json;

// The readable name of a type ("Norvik::SDK::FX::FXOpen").
std::string TypeName(const std::type_info& type);

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class U, class C, class A>
struct IsStringMap<std::map<std::string, U, C, A>> : std::true_type {};

class PayloadJson {
public:
    using Writer = std::function<Json(const std::any&, const PayloadJson&)>;

    // A record with a member list.
    template <Reflect::HasMembers T>
    void Add() {
        writers_[std::type_index(typeid(T))] = [](const std::any& a, const PayloadJson& self) {
            return self.Value(*std::any_cast<T>(&a));
        };
    }
    // A type with getters: writer builds its JSON.
    template <class T>
    void Add(std::function<Json(const T&, const PayloadJson&)> writer) {
        writers_[std::type_index(typeid(T))] = [writer = std::move(writer)](const std::any& a,
                                                                            const PayloadJson& self) {
            return writer(*std::any_cast<T>(&a), self);
        };
    }

    [[nodiscard]] Json ToJson(const std::any& payload) const {
        if (!payload.has_value()) {
            return nullptr;
        }
        auto it = writers_.find(std::type_index(payload.type()));
        if (it == writers_.end()) {
            return Json{{"$type", TypeName(payload.type())}};
        }
        return it->second(payload, *this);
    }

    bool Knows(const std::type_info& type) const { return writers_.count(std::type_index(type)) != 0; }

    // One value as JSON (members of records by name, containers element by element).
    template <class T>
    Json Value(const T& v) const {
        using D = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<D, bool>) {
            return v;
        } else if constexpr (std::is_enum_v<D>) {
            return static_cast<int64_t>(v);
        } else if constexpr (std::is_integral_v<D>) {
            return v;
        } else if constexpr (std::is_same_v<D, float>) {
            return Float(v);
        } else if constexpr (std::is_floating_point_v<D>) {
            return std::isfinite(v) ? Json(v) : Json(nullptr);
        } else if constexpr (std::is_convertible_v<const D&, std::string_view>) {
            return std::string(std::string_view(v));
        } else if constexpr (std::is_same_v<D, Core::Vector2>) {
            return Json{{"x", Float(v.x)}, {"y", Float(v.y)}};
        } else if constexpr (std::is_same_v<D, Core::Vector3>) {
            return Json{{"x", Float(v.x)}, {"y", Float(v.y)}, {"z", Float(v.z)}};
        } else if constexpr (std::is_same_v<D, Core::Vector2Int>) {
            return Json{{"x", v.x}, {"y", v.y}};
        } else if constexpr (std::is_same_v<D, Core::Color>) {
            return Json{{"r", Float(v.r)}, {"g", Float(v.g)}, {"b", Float(v.b)}, {"a", Float(v.a)}};
        } else if constexpr (std::is_same_v<D, Scene::ObjectRef>) {
            // Instance ids change with the scene's history: the name is what a reader can follow.
            return v.IsAlive() ? Json(v.Get()->name()) : Json(nullptr);
        } else if constexpr (std::is_same_v<D, std::any>) {
            return ToJson(v);
        } else if constexpr (IsOptional<D>::value) {
            return v ? Value(*v) : Json(nullptr);
        } else if constexpr (IsVector<D>::value) {
            Json out = Json::array();
            for (const auto& e : v) {
                out.push_back(Value(e));
            }
            return out;
        } else if constexpr (IsStringMap<D>::value) {
            Json out = Json::object();
            for (const auto& [key, e] : v) {
                out[key] = Value(e);
            }
            return out;
        } else if constexpr (Reflect::HasMembers<D>) {
            Json out = Json::object();
            Reflect::ForEachMember(v,
                                   [&](const char* name, const auto& member) { out[name] = Value(member); });
            return out;
        } else {
            return Json{{"$type", TypeName(typeid(D))}};
        }
    }

    static Json Float(float v);

private:
    std::unordered_map<std::type_index, Writer> writers_;
};

// Every payload type of the game: the event records of game/ and the cash and ad services' payloads.
void AddGamePayloads(PayloadJson& payloads);

}  // namespace Host
