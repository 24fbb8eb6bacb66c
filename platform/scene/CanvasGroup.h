#pragma once
// CanvasGroup: alpha, interactable and raycast blocking for a subtree of UI objects. Effective values
// combine with the enabled groups above (alpha multiplies, the flags must all be true) up to and
// including the first group that ignores its parents.

#include "platform/scene/Component.h"

namespace Scene {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // This group combined with the groups above it.
    float EffectiveAlpha() const { return AlphaAt(gameObject()); }
    bool EffectiveInteractable() const { return InteractableAt(gameObject()); }
    bool EffectiveBlocksRaycasts() const { return BlocksRaycastsAt(gameObject()); }

    // The combined values of the enabled groups on object and its ancestors (1 / true without groups).
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);

    // Fields: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
    void Deserialize(const nlohmann::json& fields, const InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Scene
