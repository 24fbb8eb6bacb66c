#pragma once
// Transform: placement of an object relative to its parent, and the hierarchy (parent, ordered children).
//
// Composition is a 2D affine map with z passed through: a local point p becomes
//   world.xy = parent(position.xy + R(eulerAngles.z) * (scale.xy * p.xy)),   world.z = parentZ + position.z
//   + scale.z * p.z (parent scale.z applied alike).
// Rotations about x and y are stored and reported but do not move points (the game is flat; they only
// matter to a renderer). Units: world units; angles in degrees.

#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Scene {

class GameObject;
class RectTransform;

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // Local placement ------------------------------------------------------------------------------
    virtual Core::Vector3 localPosition() const { return localPosition_; }
    virtual void SetLocalPosition(const Core::Vector3& value) { localPosition_ = value; }
    const Core::Vector3& localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(const Core::Vector3& degrees) { localEuler_ = degrees; }
    const Core::Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Core::Vector3& value) { localScale_ = value; }

    // World placement ------------------------------------------------------------------------------
    Core::Vector3 position() const;
    void SetPosition(const Core::Vector3& world);
    // Sum of the local Euler angles up the chain (exact for z, the only rotation that moves points).
    Core::Vector3 eulerAngles() const;
    void SetEulerAngles(const Core::Vector3& worldDegrees);
    // Product of the local scales up the chain (exact without non-uniform scale under rotation).
    Core::Vector3 lossyScale() const;

    Core::Vector3 TransformPoint(const Core::Vector3& local) const;
    Core::Vector3 InverseTransformPoint(const Core::Vector3& world) const;
    // Direction and vector forms: rotation (and scale for vectors) without translation.
    Core::Vector3 TransformVector(const Core::Vector3& local) const;
    Core::Vector3 InverseTransformVector(const Core::Vector3& world) const;

    // Hierarchy -------------------------------------------------------------------------------------
    Transform* parent() const;
    // Moves the object under parent (nullptr: a root of the active scene), as the last child. With
    // worldPositionStays the world position, rotation and scale are kept, else the local values.
    // A parent inside the object's own subtree is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    // Child by index; nullptr (logged) when out of range.
    Transform* GetChild(int index) const;
    // Child by path of names "A/B/C" (first match at each level, inactive included); nullptr when none.
    Transform* Find(std::string_view path) const;
    // Direct child by name; nullptr when none.
    Transform* FindChildByName(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The topmost ancestor (itself for a root).
    Transform& root() const;
    // This transform as a RectTransform, or nullptr. Layout and hit tests ask it at every level of the
    // tree on every frame, where a dynamic cast would cost more than the rest of their work.
    RectTransform* AsRect();
    const RectTransform* AsRect() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Template fields: "position" [x,y,z], "rotation" [x,y,z] Euler degrees, "scale" [x,y,z]
    // (2-element arrays give z 0, or 1 for scale).
    void Deserialize(const nlohmann::json& fields, const InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

protected:
    bool isRect_ = false;  // set by RectTransform, whose kind an object keeps for life
    Core::Vector3 localPosition_{0, 0, 0};
    Core::Vector3 localEuler_{0, 0, 0};
    Core::Vector3 localScale_{1, 1, 1};
};

}  // namespace Scene
