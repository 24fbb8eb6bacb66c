/*
 * Computes world placement from local values and edits the hierarchy. No world value is cached:
 * each query walks up the parents, so a changed local value shows at once in the whole subtree, at
 * a cost that grows with depth. The links themselves live in the GameObjects, where a parent, or
 * the scene manager's list of roots, owns its children through unique_ptr. Moving an object
 * therefore means taking that pointer out of one list and putting it into another. Reordering and
 * reparenting need a current scene manager and do nothing without one.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Affine.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManagerImpl.h"

namespace Scene {

namespace {
// Inlined on purpose: returned through memory, the map costs a store-forwarding stall at every call.
[[gnu::always_inline]] inline detail::Affine WorldOf(const Transform& t) {
    // Starts with the object's own map and puts each ancestor's map on the left, so a point goes
    // through the innermost map first and the root's last.
    detail::Affine m = detail::Affine::Local(t.localPosition(), t.localEulerAngles().z, t.localScale());
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent()) {
        m = detail::Affine::Local(p->localPosition(), p->localEulerAngles().z, p->localScale()) * m;
    }
    return m;
}
[[gnu::always_inline]] inline detail::Affine ParentWorld(const Transform& t) {
    return t.parent() != nullptr ? WorldOf(*t.parent()) : detail::Affine{};
}
}  // namespace

Transform::Transform() {
    isTransform_ = true;
}
Transform::~Transform() = default;

// The object's own rotation and scale do not move its origin, so only the parent's map is applied.
// A parent at x 10 with scale 2 puts a child at local x 3 at 10 + 2 * 3 = 16.
Core::Vector3 Transform::position() const {
    return ParentWorld(*this).Point(localPosition());
}

// Goes through the virtual setter, so a derived transform can store the position in its own form.
void Transform::SetPosition(const Core::Vector3& world) {
    SetLocalPosition(ParentWorld(*this).InversePoint(world));
}

// The sum is not wrapped to one turn: 200 under 200 gives 400.
Core::Vector3 Transform::eulerAngles() const {
    Core::Vector3 sum = localEuler_;
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) {
        sum += p->localEuler_;
    }
    return sum;
}

// The inverse of eulerAngles: under a parent whose sum is 30, a world angle of 90 is stored as 60.
void Transform::SetEulerAngles(const Core::Vector3& worldDegrees) {
    Core::Vector3 parentSum = parent() != nullptr ? parent()->eulerAngles() : Core::Vector3{0, 0, 0};
    localEuler_ = worldDegrees - parentSum;
}

Core::Vector3 Transform::lossyScale() const {
    Core::Vector3 s = localScale_;
    for (const Transform* p = parent(); p != nullptr; p = p->parent()) {
        s = Core::Vector3::Scale(s, p->localScale_);
    }
    return s;
}

Core::Vector3 Transform::TransformPoint(const Core::Vector3& local) const {
    return WorldOf(*this).Point(local);
}
Core::Vector3 Transform::InverseTransformPoint(const Core::Vector3& world) const {
    return WorldOf(*this).InversePoint(world);
}
Core::Vector3 Transform::TransformVector(const Core::Vector3& local) const {
    return WorldOf(*this).Vector(local);
}
Core::Vector3 Transform::InverseTransformVector(const Core::Vector3& world) const {
    return WorldOf(*this).InverseVector(world);
}

// Null for a root. The object must already be attached to its GameObject, as the link is read from
// there.
Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p != nullptr ? p->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    // Also covers a root asked to become a root. The object then keeps its place among its
    // siblings.
    if (newParent == parent()) {
        return;
    }
    // Such a move would close a loop in the parent chain, and the walks up to the root would never
    // end.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        Core::Log::Error("SetParent: '" + self.name() + "' cannot be placed under its own descendant '" +
                         newParent->gameObject().name() + "'");
        return;
    }
    SceneManager* sm = SceneManager::Current();
    if (sm == nullptr) {
        return;
    }
    // Read before the object is detached, because these values are computed through the old
    // parents.
    const Core::Vector3 worldPos = position();
    const Core::Vector3 worldEuler = eulerAngles();
    const Core::Vector3 worldScale = lossyScale();

    // From here owned is the sole owner, so it must reach a new list before the function returns
    // or the object would be destroyed with it.
    std::unique_ptr<GameObject> owned = sm->impl().Detach(self);
    if (owned == nullptr) {
        return;
    }
    if (newParent != nullptr) {
        self.parent_ = &newParent->gameObject();
        self.parent_->children_.push_back(std::move(owned));
    } else {
        sm->impl().roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetEulerAngles(worldEuler);
        // Divides the parents' scale out: world scale 6 under a parent scale of 2 gives local 3.
        // On an axis where the parents' scale is 0 no local value can restore the old one, and 0
        // is stored instead of dividing by zero.
        const Core::Vector3 ps = newParent != nullptr ? newParent->lossyScale() : Core::Vector3{1, 1, 1};
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        SetPosition(worldPos);
    }
    // Comes last, so that whatever the refresh triggers sees the new parent and the final
    // placement.
    sm->impl().RefreshTree(self);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children_.size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject().children_;
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Core::Log::Error("GetChild: index " + std::to_string(index) + " out of range on '" +
                         gameObject().name() + "' (" + std::to_string(children.size()) + " children)");
        return nullptr;
    }
    return children[static_cast<size_t>(index)]->transform_;
}

Transform* Transform::FindChildByName(std::string_view name) const {
    for (const auto& c : gameObject().children_) {
        if (c->name() == name) {
            return c->transform_;
        }
    }
    return nullptr;
}

// Takes one name per turn and goes down one level. Empty parts are skipped, so "/A//B" finds the
// same as "A/B" and an empty path gives this transform. There is no backtracking: if the first "A"
// has no "B", a second "A" is not tried.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        at = at->FindChildByName(part);
        if (at == nullptr) {
            return nullptr;
        }
    }
    return const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    const GameObject& self = gameObject();
    SceneManager* sm = SceneManager::Current();
    if (self.parent_ == nullptr && sm == nullptr) {
        return 0;
    }
    // Roots have no parent list, so their order is that of the scene manager's roots. An object
    // found in neither list reports 0.
    const auto& list = self.parent_ != nullptr ? self.parent_->children_ : sm->impl().roots;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &self) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    SceneManager* sm = SceneManager::Current();
    if (sm == nullptr) {
        return;
    }
    auto& list = self.parent_ != nullptr ? self.parent_->children_ : sm->impl().roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &self; });
    if (it == list.end()) {
        return;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    // Clamped after the removal, so index is the final position: in A, B, C, moving A to 2 gives
    // B, C, A. Negative values mean first and large ones last.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn a huge index into the end of the list.
    SetSiblingIndex(1 << 30);
}

Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent() != nullptr) {
        t = t->parent();
    }
    return const_cast<Transform&>(*t);
}

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// A missing key sets the default rather than keeping the current value. The position is written
// straight to the field, not through the virtual setter.
void Transform::Deserialize(const nlohmann::json& fields, const InstanceContext& /*context*/) {
    Fields::RequireOnly(fields, {"position", "rotation", "scale"}, "transform");
    localPosition_ = Fields::ReadVector3(fields, "position", {0, 0, 0});
    localEuler_ = Fields::ReadVector3(fields, "rotation", {0, 0, 0});
    localScale_ = Fields::ReadVector3(fields, "scale", {1, 1, 1});
}

void Transform::DumpFields(std::string& out) const {
    SceneDump::Field(out, "pos", SceneDump::Vector(localPosition()));
}

}  // namespace Scene
