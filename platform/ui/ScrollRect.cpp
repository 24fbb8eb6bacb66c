/*
 * Scrolls a content rect behind a viewport by changing the content's anchored position. OnDrag
 * turns pointer movement into a shift in the content's parent space, then reads the normalised
 * position and pulls it back into 0 to 1. Reading and setting that position both rest on Bounds,
 * which measures the two rects in the viewport's local space. Axis 0 is x and axis 1 is y
 * throughout.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/RectTransformUtility.h"
#include "platform/scene/SceneDump.h"
#include "platform/ui/detail/FieldReaders.h"

namespace UI {

void ScrollRect::SetContent(Scene::RectTransform* content) {
    content_ = content;
}

Scene::RectTransform* ScrollRect::viewport() const {
    Scene::RectTransform* v = viewport_.Get();
    return v != nullptr ? v : gameObject().rectTransform();
}

void ScrollRect::SetViewport(Scene::RectTransform* viewport) {
    viewport_ = viewport;
}

// Returns false and leaves the outputs untouched when either rect is missing; the callers start
// them at 0.
bool ScrollRect::Bounds(int axis, float& viewMin, float& viewMax, float& contentMin,
                        float& contentMax) const {
    const Scene::RectTransform* view = viewport();
    const Scene::RectTransform* content = content_.Get();
    if (view == nullptr || content == nullptr) {
        return false;
    }
    const Core::Rect r = view->rect();
    viewMin = axis == 0 ? r.xMin() : r.yMin();
    viewMax = axis == 0 ? r.xMax() : r.yMax();
    Core::Vector3 corners[4];
    content->GetCornersIn(*view, corners);
    contentMin = contentMax = axis == 0 ? corners[0].x : corners[0].y;
    // Rotation or negative scale can put any corner at the extreme, so the range is taken over all
    // four.
    for (const Core::Vector3& c : corners) {
        const float v = axis == 0 ? c.x : c.y;
        contentMin = std::min(contentMin, v);
        contentMax = std::max(contentMax, v);
    }
    return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
    float vMin = 0, vMax = 0, cMin = 0, cMax = 0;
    if (!Bounds(axis, vMin, vMax, cMin, cMax)) {
        return 0;
    }
    // The length that does not fit in the view. With a viewport of 0 to 100 and content from -50
    // to 250, hidden is 300 - 100 = 200 and the position is (0 + 50) / 200 = 0.25.
    const float hidden = (cMax - cMin) - (vMax - vMin);
    return hidden <= 0 ? 0.f : (vMin - cMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    float vMin = 0, vMax = 0, cMin = 0, cMax = 0;
    if (!Bounds(axis, vMin, vMax, cMin, cMax)) {
        return;
    }
    const float hidden = (cMax - cMin) - (vMax - vMin);
    if (hidden <= 0) {
        return;
    }
    // The reverse of NormalizedPosition. With the same numbers a value of 1 puts the content's
    // minimum at 0 - 200 = -200, an offset of -150, so its right edge lands on 100. The value is
    // not clamped here; OnDrag clamps before it calls.
    const float offset = (vMin - value * hidden) - cMin;
    Scene::RectTransform* content = content_.Get();
    // The offset is in the viewport's space; the anchored position lives in the content's parent's.
    Core::Vector3 shift =
        viewport()->TransformVector({axis == 0 ? offset : 0.f, axis == 1 ? offset : 0.f, 0});
    if (const Scene::Transform* parent = content->parent()) {
        shift = parent->InverseTransformVector(shift);
    }
    content->SetAnchoredPosition(content->anchoredPosition() + Core::Vector2{shift.x, shift.y});
}

// Needs no setup, since OnDrag works from each event's own position and delta.
void ScrollRect::OnBeginDrag(PointerEventData& /*eventData*/) {}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    Scene::RectTransform* content = content_.Get();
    auto* parent = content != nullptr ? dynamic_cast<Scene::RectTransform*>(content->parent()) : nullptr;
    if (parent == nullptr) {
        return;
    }
    Core::Vector2 now;
    Core::Vector2 before;
    Scene::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, eventData.position,
                                                                    eventData.pressEventCamera, now);
    // Position minus delta is the previous pointer position. Converting both points and
    // subtracting takes the canvas scale into account: at a scale of 2, 10 pixels become 5 units.
    Scene::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *parent, eventData.position - eventData.delta, eventData.pressEventCamera, before);
    const Core::Vector2 move = now - before;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) {
            continue;
        }
        float vMin = 0, vMax = 0, cMin = 0, cMax = 0;
        Bounds(axis, vMin, vMax, cMin, cMax);
        if ((cMax - cMin) - (vMax - vMin) <= 0) {
            continue;  // nothing hidden: nothing to scroll
        }
        // Read again for each axis, because the pass before may have moved the content.
        Core::Vector2 ap = content->anchoredPosition();
        (axis == 0 ? ap.x : ap.y) += axis == 0 ? move.x : move.y;
        content->SetAnchoredPosition(ap);
        // Measured after the move, so an overshoot to 1.2 is set back to 1 within the same event.
        const float n = NormalizedPosition(axis);
        if (n < 0 || n > 1) {
            SetNormalizedPosition(axis, Core::Mathf::Clamp01(n));
        }
    }
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {}

void ScrollRect::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"content", "viewport", "horizontal", "vertical"}, "ScrollRect");
    content_ = detail::ReadRect(fields, "content", context);
    viewport_ = detail::ReadRect(fields, "viewport", context);
    // The present value is passed as the fallback for the flag.
    horizontal_ = Scene::Fields::ReadBool(fields, "horizontal", horizontal_);
    vertical_ = Scene::Fields::ReadBool(fields, "vertical", vertical_);
}

void ScrollRect::DumpFields(std::string& out) const {
    Scene::SceneDump::Field(out, "content",
                            content_.Get() != nullptr ? content_->gameObject().name() : "none");
    // The flags are written only when they differ from their default of true.
    if (!horizontal_) {
        Scene::SceneDump::Field(out, "horizontal", "false");
    }
    if (!vertical_) {
        Scene::SceneDump::Field(out, "vertical", "false");
    }
}

}  // namespace UI
