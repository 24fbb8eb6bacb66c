#pragma once
// PointerDispatcher: turns the primary pointer into UI pointer events by hit testing.
//
// Hit testing (Raycast): every graphic that is a raycast target, enabled, active and inside a canvas is
// tested at the screen point through its canvas's event camera (Graphic::Raycast: its rect, the raycast
// filters and masks on its object and above, canvas groups that do not block raycasts). Hits are ordered
// top-down: overlay canvases above the others, then a higher canvas sortingOrder, then later in hierarchy
// order (a later sibling, or a child over its parent). The first hit is the pointer's target.
//
// Events go to the first object, from the target up through its ancestors, that has an enabled handler of
// the event's kind; every handler of that kind on that object receives it (a handler that throws is logged
// and the others still run):
//   press    pointer-down; the object that took it (or else the click handler) is the pressed object
//   move     pointer-exit on the objects that the pointer left (while pressed); a drag begins once the
//            pointer moved 10 pixels from the press on an object with drag handlers (the press is then
//            released without a click unless the same object takes both), and drag events follow
//   release  pointer-up on the pressed object; a click when the click handler under the release point is
//            the pressed object; end-drag; pointer-exit on everything the pointer was over
//
// Driving: while enabled and active the dispatcher is Current() and, in the update phase at order
// kUpdateOrder (after the scene applies the injected pointer events at INT_MIN, before component updates
// at 0), reads Scene::Input's primary pointer: a press this frame, moves while held, a release this frame.
// Tests and the host may call Press/Move/Release/Click directly on any dispatcher.

#include <climits>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerEvents.h"

namespace UI {

class Graphic;

struct RaycastResult {
    Scene::GameObject* gameObject = nullptr;  // the graphic's object
    Graphic* graphic = nullptr;
    const Scene::Camera* eventCamera = nullptr;
};

class PointerDispatcher : public Scene::Component {
public:
    static constexpr int kUpdateOrder = INT_MIN + 1;
    static constexpr float kDragThreshold = 10;  // pixels

    // The enabled dispatcher that reads the input (the last one enabled), or nullptr.
    static PointerDispatcher* Current();

    // Every hit at screenPoint, top-down. Valid until the scene changes.
    static std::vector<RaycastResult> RaycastAll(Core::Vector2 screenPoint);
    // The topmost hit, or an empty result.
    static RaycastResult Raycast(Core::Vector2 screenPoint);
    // The centre of object's rect as a screen point, through its canvas's camera (the object's position
    // for a plain object).
    static Core::Vector2 ScreenCentre(const Scene::GameObject& object);

    // The pointer state machine (see above). Press while pressed releases the earlier press first.
    void Press(Core::Vector2 screenPoint);
    void Move(Core::Vector2 screenPoint);
    void Release(Core::Vector2 screenPoint);
    bool isPressed() const { return pressed_; }

    // Press and release at once at screenPoint; returns the object hit at the press (nullptr: nothing).
    Scene::GameObject* Click(Core::Vector2 screenPoint);
    // Clicks at the centre of the active object found by name or path (GameObject::Find); returns the
    // object hit there, which is not the object when something lies above it. nullptr (logged) when there
    // is no such object.
    Scene::GameObject* ClickObject(std::string_view nameOrPath);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Frame();
    void UpdateHover(Scene::GameObject* hit);
    void ExitAll();
    void Reset();
    PointerEventData Data() const;

    Core::Subscription update_;
    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Core::Vector2 position_{0, 0};
    Core::Vector2 pressPosition_{0, 0};
    Core::Vector2 delta_{0, 0};
    Scene::ObjectRef hovered_;
    Scene::ObjectRef rawPress_;
    Scene::ObjectRef press_;
    Scene::ObjectRef drag_;
    Scene::Ref<Scene::Camera> pressCamera_;
    Core::Vector2 lastInputPosition_{0, 0};
};

}  // namespace UI
