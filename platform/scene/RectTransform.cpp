/*
 * Places a rectangle from its anchors, pivot, anchored position and size delta, which are the
 * stored values; position and size are derived on each read. AnchorBox is the shared step: it asks
 * the parent for its rect, which may in turn ask its own parent, and scales the anchors into it.
 * The position setter and the offset setters work backwards to the stored values, so a position
 * set before an anchor change does not survive it.
 */
#include "platform/scene/RectTransform.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneDump.h"

namespace Scene {

// This flag is what AsRect tests before its static_cast, so it must be set on RectTransform
// objects only.
RectTransform::RectTransform() {
    isRect_ = true;
}

RectTransform* Transform::AsRect() {
    return isRect_ ? static_cast<RectTransform*>(this) : nullptr;
}

const RectTransform* Transform::AsRect() const {
    return isRect_ ? static_cast<const RectTransform*>(this) : nullptr;
}

void RectTransform::AnchorBox(Core::Vector2& min, Core::Vector2& size) const {
    Core::Rect parentRect{};
    const Transform* parentTransform = parent();
    if (const RectTransform* p = parentTransform != nullptr ? parentTransform->AsRect() : nullptr) {
        parentRect = p->rect();
    }
    const Core::Vector2 pmin{parentRect.x, parentRect.y};
    const Core::Vector2 psize{parentRect.width, parentRect.height};
    // For a parent rect at (-100,-50) sized 200 by 100, anchors (0,0) and (1,0.5) give min
    // (-100,-50) and size (200,50). Without a rect parent both results are zero.
    min = pmin + psize * anchorMin_;
    size = psize * (anchorMax_ - anchorMin_);
}

Core::Vector3 RectTransform::localPosition() const {
    Core::Vector2 min, size;
    AnchorBox(min, size);
    const Core::Vector2 p = min + size * pivot_ + anchoredPosition_;
    return {p.x, p.y, localZ_};
}

void RectTransform::SetLocalPosition(const Core::Vector3& value) {
    Core::Vector2 min, size;
    AnchorBox(min, size);
    // Solves the sum in localPosition for the anchored position, using the parent's rect as it is
    // now.
    anchoredPosition_ = Core::Vector2{value.x, value.y} - (min + size * pivot_);
    localZ_ = value.z;
}

void RectTransform::SetAnchoredPosition3D(const Core::Vector3& v) {
    anchoredPosition_ = {v.x, v.y};
    localZ_ = v.z;
}

Core::Vector2 RectTransform::offsetMin() const {
    return anchoredPosition_ - sizeDelta_ * pivot_;
}
Core::Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (Core::Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(const Core::Vector2& v) {
    const Core::Vector2 delta = v - offsetMin();
    // Moves one corner and holds the opposite one. With pivot 0.5, size 100 and position 0, the
    // offsets are -50 and 50; setting the minimum to -30 gives delta 20, size 80 and position 10,
    // so the maximum stays 50.
    sizeDelta_ -= delta;
    anchoredPosition_ += delta * (Core::Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMax(const Core::Vector2& v) {
    const Core::Vector2 delta = v - offsetMax();
    sizeDelta_ += delta;
    // The pivot's share of the growth goes to the position, which keeps offsetMin where it was.
    anchoredPosition_ += delta * pivot_;
}

Core::Rect RectTransform::rect() const {
    Core::Vector2 s = sizeDelta_;
    // Only stretched anchors take a share of the parent's size; point anchors spare the walk up the tree.
    if (anchorMin_.x != anchorMax_.x || anchorMin_.y != anchorMax_.y) {
        Core::Vector2 min, size;
        AnchorBox(min, size);
        // A parent 200 wide with anchors 0 to 1 and a size delta of -20 gives a width of 180.
        s = size + sizeDelta_;
    }
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::GetWorldCorners(Core::Vector3 corners[4]) const {
    const Core::Rect r = rect();
    const Core::Vector3 local[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = TransformPoint(local[i]);
    }
}

void RectTransform::GetCornersIn(const Transform& space, Core::Vector3 corners[4]) const {
    // The array holds world corners first and is then converted in place.
    GetWorldCorners(corners);
    for (int i = 0; i < 4; ++i) {
        corners[i] = space.InverseTransformPoint(corners[i]);
    }
}

void RectTransform::Deserialize(const nlohmann::json& fields, const InstanceContext& /*context*/) {
    Fields::RequireOnly(
        fields, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "rotation", "scale"},
        "rect");
    // Missing fields go back to these defaults; they do not keep the current values.
    anchorMin_ = Fields::ReadVector2(fields, "anchorMin", {0.5f, 0.5f});
    anchorMax_ = Fields::ReadVector2(fields, "anchorMax", {0.5f, 0.5f});
    pivot_ = Fields::ReadVector2(fields, "pivot", {0.5f, 0.5f});
    const Core::Vector3 ap = Fields::ReadVector3(fields, "anchoredPosition", {0, 0, 0});
    anchoredPosition_ = {ap.x, ap.y};
    localZ_ = ap.z;
    sizeDelta_ = Fields::ReadVector2(fields, "sizeDelta", {100, 100});
    localEuler_ = Fields::ReadVector3(fields, "rotation", {0, 0, 0});
    localScale_ = Fields::ReadVector3(fields, "scale", {1, 1, 1});
}

void RectTransform::DumpFields(std::string& out) const {
    const Core::Rect r = rect();
    SceneDump::Field(out, "anchored", SceneDump::Vector(anchoredPosition_));
    // Writes the computed size, since the size delta of a stretched rect is only the difference
    // from its anchor box.
    SceneDump::Field(out, "size", SceneDump::Vector(Core::Vector2{r.width, r.height}));
    if (!(anchorMin_ == Core::Vector2{0.5f, 0.5f}) || !(anchorMax_ == Core::Vector2{0.5f, 0.5f})) {
        SceneDump::Field(out, "anchors",
                         SceneDump::Vector(anchorMin_) + ".." + SceneDump::Vector(anchorMax_));
    }
    if (!(pivot_ == Core::Vector2{0.5f, 0.5f})) {
        SceneDump::Field(out, "pivot", SceneDump::Vector(pivot_));
    }
}

}  // namespace Scene
