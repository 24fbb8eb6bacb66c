/*
 * Draws a tinted sheet with a rectangular hole and lets the pointer through only there. Play maps
 * a target into the mask's own space and shapes the "TargetArea" child to match it; Refresh turns
 * that child's corners into the hole's bounds, and OnPopulateMesh builds the mesh around them. The
 * raycast test asks the same child, so the visible hole and the clickable one agree. Init must run
 * before Play, since without the child a step closes at once.
 */
#include "game/ui/widget/GuideMask.h"

#include <algorithm>
#include <limits>

#include "framework/extra/Services.h"
#include "game/view/ICamera.h"
#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/RectTransformUtility.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

GuideMask* GuideMask::Self = nullptr;

namespace {

float SquaredDistance(Core::Vector2 a, Core::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

void GuideMask::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(
        fields, {"color", "raycastTarget", "GuideHand", "TargetButton", "GuideText", "GuideInfo"}, "GuideMask");
    ReadGraphicFields(fields);
    GuideHand = context.ReadComponent<::UI::Image>(fields, "GuideHand");
    TargetButton = context.ReadComponent<::UI::Button>(fields, "TargetButton");
    GuideText = context.ReadComponent<::UI::Text>(fields, "GuideText");
    GuideInfo = context.ReadObject(fields, "GuideInfo");
}

void GuideMask::Awake() {
    MeshGraphic::Awake();
    if (TargetButton != nullptr) {
        // The listener is added just once, here, so TargetButton has to be set by the time the
        // mask wakes. Later steps change clickAction and leave the listener alone.
        TargetButton->onClick().AddListener([this] { OnButtonClick(); });
    }
}

void GuideMask::OnDestroy() {
    // Nobody may reach a mask that is gone through the static.
    if (Self == this) {
        // Another mask may have taken over Self in its own Init; the comparison leaves that one in
        // place.
        Self = nullptr;
    }
    MeshGraphic::OnDestroy();
}

void GuideMask::Init() {
    Scene::Transform* child = transform().FindChildByName("TargetArea");
    // A missing child, or one without a RectTransform, leaves the reference empty. Play then
    // closes the mask.
    _targetArea = child != nullptr ? dynamic_cast<Scene::RectTransform*>(child) : nullptr;
    Self = this;
    Close();
}

void GuideMask::Close() {
    if (TargetButton != nullptr) {
        TargetButton->gameObject().SetActive(false);
    }
    gameObject().SetActive(false);
}

void GuideMask::OnButtonClick() {
    if (!_isPlaying) {
        return;
    }
    // Cleared before the action runs, because the action may call Play for the next step, which
    // sets it again. Clearing it afterwards would make the next step's tap do nothing.
    _isPlaying = false;
    if (clickAction) {
        clickAction();
    }
}

void GuideMask::PlayHandPulse() {
    if (GuideHand == nullptr) {
        return;
    }
    Scene::Transform& hand = GuideHand->transform();
    // The hand's earlier pulse goes first, so that two tweens never work on the same scale. The
    // reset to 1 then gives each pulse the same range: up to 1.2 in half a second and back in
    // another half.
    Tween::Kill(&hand, true);
    hand.SetLocalScale({1, 1, 1});
    Tween::Scale(hand, 1.2f, 0.5f).SetLoops(-1, Tween::LoopType::Yoyo);
}

void GuideMask::Play(Scene::RectTransform& target, const std::string& message, Core::Vector2 pivot,
                     Core::Vector2 handPivot, Core::Vector2 offsetSize) {
    _isPlaying = true;
    if (GuideInfo != nullptr) {
        GuideInfo->SetActive(true);
    }
    PlayHandPulse();
    auto camera = Norvik::Extra::Services::Find<ICamera>();
    const Scene::Camera* uiCamera = camera ? camera->UICamera() : nullptr;
    gameObject().SetActive(true);
    if (TargetButton != nullptr) {
        TargetButton->gameObject().SetActive(true);
    }
    Scene::RectTransform* own = rectTransform();
    Scene::RectTransform* area = _targetArea.Get();
    // The target may sit under another parent, so its position goes through screen space into the
    // mask's local space. The result p is where the target's pivot lies on the mask.
    const Core::Vector2 screen = Scene::RectTransformUtility::WorldToScreenPoint(uiCamera, target.position());
    Core::Vector2 p;
    if (own == nullptr || area == nullptr ||
        !Scene::RectTransformUtility::ScreenPointToLocalPointInRectangle(*own, screen, uiCamera, p)) {
        Close();
        return;
    }
    area->SetAnchorMax(target.anchorMax());
    area->SetAnchorMin(target.anchorMin());
    area->SetAnchoredPosition(target.anchoredPosition());
    area->SetPivot(target.pivot());
    // The hole takes the target's drawn size: for a stretched target that is not its size delta, and
    // under the mask the copied anchors span another parent, so the delta is made for this one.
    const Core::Rect targetRect = target.rect();
    const Core::Rect areaRect = area->rect();
    // A rectangle's size is its anchor span plus its size delta, so the difference is the span.
    // Example: anchors stretched over a parent 1000 wide give a span of 1000; for a target 300
    // wide and an offset of 20 the delta becomes 300 + 20 - 1000 = -680, and the area is drawn 320
    // wide. With anchors that coincide the span is 0 and the delta is simply 320.
    const Core::Vector2 anchorSpan =
        Core::Vector2{areaRect.width, areaRect.height} - area->sizeDelta();
    area->SetSizeDelta(Core::Vector2{targetRect.width, targetRect.height} + offsetSize - anchorSpan);
    // Set after the anchors, pivot and size, since p has to win over the anchored position copied
    // above, which counts from the target's own parent.
    area->SetLocalPosition({p.x, p.y, 0});
    _target = area;
    Refresh();

    const float height = area->rect().height;
    // A box with its pivot at the top hangs one hole height lower. Example: with p.y = 100 and
    // height = 80 it is placed at 20, any other pivot at 100, and the hand below at 100 - 40 = 60.
    // The comparison is exact, so the caller must pass 1 itself.
    const float y = pivot.y == 1.0f ? p.y - height : p.y;
    if (GuideInfo != nullptr) {
        GuideInfo->SetActive(!message.empty());
        if (auto* box = dynamic_cast<Scene::RectTransform*>(&GuideInfo->transform())) {
            box->SetPivot(pivot);
        }
        GuideInfo->transform().SetLocalPosition({p.x, y, 0});
    }
    if (GuideText != nullptr) {
        GuideText->SetText(message);
    }
    if (GuideHand != nullptr) {
        if (auto* hand = GuideHand->rectTransform()) {
            hand->SetPivot(handPivot);
        }
        GuideHand->transform().SetLocalPosition({p.x, p.y - 0.5f * height, 0});
    }
}

void GuideMask::LateUpdate() {
    Refresh();
}

void GuideMask::Refresh() {
    Core::Vector2 min;
    Core::Vector2 max;
    Scene::RectTransform* target = _target.Get();
    // An inactive or destroyed target skips the measuring, and the bounds stay at their default
    // value.
    if (target != nullptr && target->gameObject().activeInHierarchy()) {
        Core::Vector3 corners[4];
        target->GetWorldCorners(corners);
        // The extremes are swapped at the start so that the first corner replaces both. The result
        // is the upright box around all four corners, which also encloses a rotated target.
        min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        max = {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (const Core::Vector3& corner : corners) {
            const Core::Vector3 local = transform().InverseTransformPoint(corner);
            min = {std::min(min.x, local.x), std::min(min.y, local.y)};
            max = {std::max(max.x, local.x), std::max(max.y, local.y)};
        }
    }
    // The stored bounds change only together with a rebuild, so a slow drift adds up until it
    // counts. The limit is a squared distance: 1e-10 means a move of 0.00001 units.
    if (SquaredDistance(_targetMin, min) >= RebuildThreshold || SquaredDistance(_targetMax, max) >= RebuildThreshold) {
        _targetMin = min;
        _targetMax = max;
        SetAllDirty();
    }
}

void GuideMask::OnPopulateMesh(::UI::VertexHelper& vh) {
    vh.Clear();
    Scene::RectTransform* own = rectTransform();
    const Core::Rect r = own != nullptr ? own->rect() : Core::Rect{};
    const float w = r.width / 2;
    const float h = r.height / 2;
    // Vertices 0, 3, 5 and 7 are the outer corners, and 1, 2, 4 and 6 are the hole's; the triangle
    // table relies on this order. The outer corners lie evenly around the local origin, so they
    // match the rectangle when its pivot is in the middle.
    const Core::Vector3 positions[8] = {
        {-w, -h, 0},
        {_targetMin.x, _targetMin.y, 0},
        {_targetMax.x, _targetMin.y, 0},
        {w, -h, 0},
        {_targetMax.x, _targetMax.y, 0},
        {w, h, 0},
        {_targetMin.x, _targetMax.y, 0},
        {-w, h, 0},
    };
    for (const Core::Vector3& position : positions) {
        vh.AddVert(position, color(), {0, 0});
    }
    // The bands below, right of, above and left of the hole.
    constexpr int32_t kTriangles[8][3] = {{0, 1, 2}, {2, 3, 0}, {3, 2, 4}, {4, 5, 3},
                                          {6, 7, 5}, {5, 4, 6}, {7, 6, 1}, {1, 0, 7}};
    for (const auto& t : kTriangles) {
        vh.AddTriangle(t[0], t[1], t[2]);
    }
}

bool GuideMask::IsRaycastLocationValid(Core::Vector2 screenPoint, const Scene::Camera* eventCamera) const {
    // True means that the mask takes the pointer, false lets it pass on. Without an area the whole
    // mask blocks.
    const Scene::RectTransform* area = _targetArea.Get();
    return area == nullptr ||
           !Scene::RectTransformUtility::RectangleContainsScreenPoint(*area, screenPoint, eventCamera);
}

}  // namespace Game
