/*
 * Computes the alpha and input flags that apply to an object by walking from it up to its root.
 * The three static queries share Walk and differ only in how they fold each group into the result.
 * Nothing is cached, so a changed group or parent shows in the next query, at the cost of a new
 * walk.
 */
#include "platform/scene/CanvasGroup.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/Transform.h"

namespace Scene {

namespace {
// Calls fn(group) for the enabled groups from object upward, stopping after one that ignores its parents.
template <class Fn>
void Walk(const GameObject& object, Fn fn) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            // A disabled group neither contributes nor stops the walk, even when it ignores its
            // parents.
            if (g != nullptr && g->enabled()) {
                fn(*g);
                stop = stop || g->ignoreParentGroups();
            }
        }
        // Tested after all components of the object, so other groups on the same object still
        // count.
        if (stop) {
            return;
        }
    }
}
}  // namespace

// Example: alpha 0.5 here under a parent with 0.8 gives 0.4; if the lower group ignores its
// parents, the result stays 0.5.
float CanvasGroup::AlphaAt(const GameObject& object) {
    float a = 1;
    Walk(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool v = true;
    Walk(object, [&](const CanvasGroup& g) { v = v && g.interactable(); });
    return v;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool v = true;
    Walk(object, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts(); });
    return v;
}

void CanvasGroup::Deserialize(const nlohmann::json& fields, const InstanceContext& /*context*/) {
    Fields::RequireOnly(fields, {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"},
                        "CanvasGroup");
    alpha_ = Fields::ReadFloat(fields, "alpha", alpha_);
    interactable_ = Fields::ReadBool(fields, "interactable", interactable_);
    blocksRaycasts_ = Fields::ReadBool(fields, "blocksRaycasts", blocksRaycasts_);
    ignoreParentGroups_ = Fields::ReadBool(fields, "ignoreParentGroups", ignoreParentGroups_);
}

void CanvasGroup::DumpFields(std::string& out) const {
    SceneDump::Field(out, "alpha", SceneDump::Number(alpha_));
    // The flags are written only when they differ from their default of true.
    if (!interactable_) {
        SceneDump::Field(out, "interactable", "false");
    }
    if (!blocksRaycasts_) {
        SceneDump::Field(out, "blocksRaycasts", "false");
    }
}

}  // namespace Scene
