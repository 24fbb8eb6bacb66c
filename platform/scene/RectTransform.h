#pragma once
// RectTransform: a Transform placed by anchors in its parent's rectangle, as UI objects are.
//
// With P the parent's rect (a plain parent counts as a zero rect at its origin):
//   anchor box   = P.min + P.size * anchorMin .. P.min + P.size * anchorMax
//   rect size    = anchor box size + sizeDelta
//   localPosition.xy = anchor box min + anchor box size * pivot + anchoredPosition; z is stored.
// Everything is computed when read, so a parent's resize moves its children at once;
// ForceUpdateRectTransforms has nothing left to do and exists for callers that ask for it.

#include "platform/core/Math.h"
#include "platform/scene/Transform.h"

namespace Scene {

class RectTransform : public Transform {
public:
    RectTransform();

    const Core::Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Core::Vector2& v) { anchorMin_ = v; }
    const Core::Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Core::Vector2& v) { anchorMax_ = v; }
    const Core::Vector2& pivot() const { return pivot_; }
    // Changes the pivot keeping the anchored position (the rect moves around the new pivot).
    void SetPivot(const Core::Vector2& v) { pivot_ = v; }
    const Core::Vector2& anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Core::Vector2& v) { anchoredPosition_ = v; }
    Core::Vector3 anchoredPosition3D() const { return {anchoredPosition_.x, anchoredPosition_.y, localZ_}; }
    void SetAnchoredPosition3D(const Core::Vector3& v);
    const Core::Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Core::Vector2& v) { sizeDelta_ = v; }
    // Lower-left and upper-right corners relative to the anchors.
    Core::Vector2 offsetMin() const;
    void SetOffsetMin(const Core::Vector2& v);
    Core::Vector2 offsetMax() const;
    void SetOffsetMax(const Core::Vector2& v);

    // The rectangle in local space: x = -pivot.x * width, y = -pivot.y * height.
    Core::Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Core::Vector3 corners[4]) const;
    // The same corners expressed in another transform's local space.
    void GetCornersIn(const Transform& space, Core::Vector3 corners[4]) const;
    void ForceUpdateRectTransforms() {}

    Core::Vector3 localPosition() const override;
    void SetLocalPosition(const Core::Vector3& value) override;

    // Template fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition" ([x,y] or [x,y,z]),
    // "sizeDelta", and "rotation", "scale" as for Transform (a rect has no "position").
    void Deserialize(const nlohmann::json& fields, const InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    // Anchor box of the parent's rect in the parent's local space (min, size).
    void AnchorBox(Core::Vector2& min, Core::Vector2& size) const;

    Core::Vector2 anchorMin_{0.5f, 0.5f};
    Core::Vector2 anchorMax_{0.5f, 0.5f};
    Core::Vector2 pivot_{0.5f, 0.5f};
    Core::Vector2 anchoredPosition_{0, 0};
    Core::Vector2 sizeDelta_{100, 100};
    float localZ_ = 0;
};

}  // namespace Scene
