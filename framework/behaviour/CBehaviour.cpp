/*
 * Runs a tree of behaviours in which a parent drives its children: Update and Dispose reach the
 * children first, then the behaviour's own hook. Child maps are created on demand and borrowed
 * from a shared pool, so a behaviour without children holds none. SetParent is the entry point
 * that keeps both sides of the link in step.
 */
#include "framework/behaviour/CBehaviour.h"

#include <cxxabi.h>
#include <chrono>
#include <stdexcept>
#include <typeinfo>

#include "framework/behaviour/CComponent.h"
#include "framework/behaviour/CComponents.h"
#include "framework/extra/Services.h"
#include "platform/app/Container.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Log.h"

namespace Casual {

int64_t CBehaviour::idThisSecCount = 0;

CBehaviour::~CBehaviour() = default;

Pool<CBehaviour::ChildMap>& CBehaviour::ChildrenPool() {
    static Pool<ChildMap> pool;
    return pool;
}

void CBehaviour::Awake() {
    // Bindings and services are injected before DoAwake, so that hook can already use them.
    if (CComponent* h = host()) {
        CComponents::InjectBindings(*h, *this);
    }
    if (App::Container* services = Norvik::Extra::Services::Current()) {
        Inject(*services);
    }
    HostedBehaviour::Awake();
    DoAwake();
}

void CBehaviour::Start() {
    HostedBehaviour::Start();
    DoStart();
}

void CBehaviour::Update() {
    if (_children) {
        // A child may leave the map while it updates: walk a copy.
        const ChildMap children = *_children;
        for (auto& [id, child] : children) {
            child->Update();
        }
    }
    DoUpdate();
}

void CBehaviour::OnDestroy() {
    HostedBehaviour::OnDestroy();
    DoDestroy();
}

void CBehaviour::Dispose() {
    if (InstanceId == 0) {
        return;
    }
    // Cleared before anything else, so a repeated or re-entrant Dispose returns at the check
    // above.
    InstanceId = 0;
    if (_children) {
        const ChildMap children = *_children;
        for (auto& [id, child] : children) {
            child->Dispose();
        }
        // Emptied first, so the next behaviour to fetch this map doesn't inherit old children.
        _children->clear();
        ChildrenPool().Recycle(std::move(_children));
    }
    OnDestroy();
    _parent = nullptr;
}

void CBehaviour::SetParent(CBehaviour* parent) {
    if (parent == nullptr) {
        throw std::invalid_argument("cant set parent null: " + ClassName());
    }
    if (_parent != nullptr && _parent->InstanceId == parent->InstanceId) {
        Core::Log::Error("重复设置了Parent: " + ClassName() + " parent: " + _parent->ClassName());
        return;
    }
    if (_parent != nullptr) {
        _parent->RemoveChild(this);
    }
    _parent = parent;
    _parent->AddChild(this);
}

CBehaviour::ChildMap& CBehaviour::Children() {
    if (!_children) {
        _children = ChildrenPool().Fetch();
    }
    return *_children;
}

void CBehaviour::AddChild(CBehaviour* child) {
    // The key is BehaviorId, so set the id before SetParent, as CreateWithParentAndId does, and
    // keep it while attached: RemoveChild erases by the same key. A second child with an equal id
    // replaces the first.
    Children()[child->BehaviorId] = child;
}

void CBehaviour::RemoveChild(CBehaviour* child) {
    if (!_children) {
        return;
    }
    _children->erase(child->BehaviorId);
    if (_children->empty()) {
        ChildrenPool().Recycle(std::move(_children));
    }
}

int64_t CBehaviour::GenerateID() {
    static bool seeded = false;
    if (!seeded) {
        seeded = true;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const int64_t utcMs = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
        const int64_t utcSeconds = utcMs / 1000;
        // The clock is read only for this seed, local time in milliseconds; later ids just count
        // up. With utcMs 5123, second 5 is shifted to local time and 123 is added back.
        idThisSecCount = Core::LocalTime::ToLocal(utcSeconds) * 1000 + utcMs % 1000;
    }
    return idThisSecCount++;
}

std::string CBehaviour::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const size_t colon = name.rfind("::");
    // Drops the namespace: "Casual::CBehaviour" becomes "CBehaviour".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Casual
