/*
 * Maps type names to factories and C++ types back to names. One process-wide Table serves both
 * directions: byName owns the registered names, and nameOfType and the components made by Create
 * point at them. Types that were not registered get a demangled name, computed once and cached.
 * The pointers handed out stay valid because entries are not erased and the table is not freed.
 */
#include "platform/scene/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/scene/AudioSource.h"
#include "platform/scene/Camera.h"
#include "platform/scene/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SortingGroup.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/scene/VariableArray.h"

namespace Scene {

namespace {

struct Entry {
    std::type_index type;
    ComponentRegistry::Factory factory;
    const std::string* name;  // key in Table::byName (stable: std::map nodes do not move)
};

struct Table {
    // std::less<> allows lookup by string_view without building a std::string.
    std::map<std::string, Entry, std::less<>> byName;
    std::unordered_map<std::type_index, const std::string*> nameOfType;
    // References to values in an unordered_map survive rehashing, so NameOf may return them.
    std::unordered_map<std::type_index, std::string> demangled;
};

template <class T>
void Builtin(Table& t, const char* name) {
    auto [it, _] =
        t.byName.emplace(name, Entry{typeid(T), [] { return std::unique_ptr<Component>(new T()); }, nullptr});
    // The address of the key exists only after insertion, hence the nullptr placed in the entry
    // first.
    it->second.name = &it->first;
    t.nameOfType[typeid(T)] = &it->first;
}

Table& GetTable() {
    // Built once, on first use, and never deleted, so names remain readable even while other
    // statics are being destroyed.
    static Table* table = [] {
        auto* t = new Table();
        Builtin<Transform>(*t, "Transform");
        Builtin<RectTransform>(*t, "RectTransform");
        Builtin<VariableArray>(*t, "VariableArray");
        Builtin<Camera>(*t, "Camera");
        Builtin<SpriteRenderer>(*t, "SpriteRenderer");
        Builtin<SortingGroup>(*t, "SortingGroup");
        Builtin<CanvasGroup>(*t, "CanvasGroup");
        Builtin<ParticleSystem>(*t, "ParticleSystem");
        Builtin<AudioSource>(*t, "AudioSource");
        // Not a component, but bindable and named in messages.
        static const std::string gameObjectName = "GameObject";
        // Entered only by type: NameOf finds the name, but Create("GameObject") returns nullptr.
        t->nameOfType[typeid(GameObject)] = &gameObjectName;
        return t;
    }();
    return *table;
}

}  // namespace

void ComponentRegistry::RegisterFactory(std::string typeName, const std::type_info& type, Factory factory) {
    Table& t = GetTable();
    auto it = t.byName.find(typeName);
    if (it != t.byName.end()) {
        if (it->second.type != std::type_index(type)) {
            Core::Log::Warning("ComponentRegistry: type name '" + typeName +
                               "' registered again for another type");
        }
        // Updated in place: the key node stays, so name pointers held by existing components
        // remain valid.
        it->second.type = type;
        it->second.factory = std::move(factory);
    } else {
        it = t.byName.emplace(std::move(typeName), Entry{type, std::move(factory), nullptr}).first;
        it->second.name = &it->first;
    }
    t.nameOfType[type] = &it->first;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    Table& t = GetTable();
    auto it = t.byName.find(typeName);
    // An entry with an empty factory is treated like an unknown name here, although IsRegistered
    // reports it.
    if (it == t.byName.end() || !it->second.factory) {
        return nullptr;
    }
    std::unique_ptr<Component> c = it->second.factory();
    if (c != nullptr) {
        c->typeName_ = it->second.name;
    }
    return c;
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) {
    Table& t = GetTable();
    return t.byName.find(typeName) != t.byName.end();
}

const std::string& ComponentRegistry::NameOf(const std::type_info& type) {
    Table& t = GetTable();
    // Registered names come first, so a type registered after its demangled name was cached is
    // reported by its registered name from then on.
    if (auto it = t.nameOfType.find(type); it != t.nameOfType.end()) {
        return *it->second;
    }
    auto [it, inserted] = t.demangled.try_emplace(type);
    if (inserted) {
        int status = 0;
        char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        it->second = (status == 0 && text != nullptr) ? text : type.name();
        // __cxa_demangle allocates the text with malloc, so the caller frees it; on failure this
        // is free(nullptr), which does nothing.
        std::free(text);
    }
    return it->second;
}

}  // namespace Scene
