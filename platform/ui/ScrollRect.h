#pragma once
// ScrollRect: a viewport over a larger content rect. Dragging moves the content along the enabled axes,
// kept within its bounds (no elasticity or inertia); the normalised positions read and set the scroll.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerEvents.h"

namespace Scene {
class RectTransform;
}

namespace UI {

class ScrollRect : public Scene::Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Scene::RectTransform* content() const { return content_.Get(); }
    void SetContent(Scene::RectTransform* content);
    // The viewport; its own rect when unset.
    Scene::RectTransform* viewport() const;
    void SetViewport(Scene::RectTransform* viewport);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }

    // 0 = content's left (bottom) edge at the viewport's, 1 = right (top) edge at the viewport's; 0 when the
    // content is not larger than the viewport on that axis.
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    // Stops scrolling (there is no inertia; kept for its callers).
    void StopMovement() {}

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    // Fields: "content", "viewport" (paths of objects of the instance), "horizontal", "vertical".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    // Content and viewport bounds in the viewport's local space (min, max on axis).
    bool Bounds(int axis, float& viewMin, float& viewMax, float& contentMin, float& contentMax) const;

    Scene::Ref<Scene::RectTransform> content_;
    Scene::Ref<Scene::RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
};

}  // namespace UI
