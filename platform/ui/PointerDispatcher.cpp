/*
 * Finds the graphics under a screen point and drives a press, move, release state machine that
 * calls handler interfaces on scene objects. OnEnable subscribes Frame to the update loop, and
 * Frame turns mouse input into Press, Move or Release, each of which hit tests, updates the hover
 * and then notifies handlers. The state lives in members, and Data() copies it into the event that
 * handlers receive, so members must be set before Data() is called. Targets are found by climbing
 * from the hit object through its ancestors.
 */
#include "platform/ui/PointerDispatcher.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

#include "platform/core/Log.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Input.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/RectTransformUtility.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace UI {

namespace {

// Shared by OnEnable, OnDisable and Current. As a function-local static it is built at the first
// call, so it does not depend on the initialisation order of other globals.
Scene::Ref<PointerDispatcher>& CurrentRef() {
    static Scene::Ref<PointerDispatcher> current;
    return current;
}

Scene::GameObject* ParentOf(const Scene::GameObject& o) {
    const Scene::Transform* p = o.transform().parent();
    return p != nullptr ? &p->gameObject() : nullptr;
}

// H is an interface with no link to Component, so the dynamic_cast crosses over to the component
// side of the object to read its enabled state. The list is complete before any handler runs, so a
// handler that enables or disables a sibling does not change who is called for this event.
template <class H>
std::vector<H*> EnabledHandlers(const Scene::GameObject& o) {
    std::vector<H*> out;
    for (H* h : o.GetComponents<H>()) {
        const auto* c = dynamic_cast<const Scene::Component*>(h);
        if (c != nullptr && c->isActiveAndEnabled()) {
            out.push_back(h);
        }
    }
    return out;
}

// The first object from start up through its ancestors with an enabled H.
template <class H>
Scene::GameObject* FindHandler(Scene::GameObject* start) {
    for (Scene::GameObject* o = start; o != nullptr; o = ParentOf(*o)) {
        if (!EnabledHandlers<H>(*o).empty()) {
            return o;
        }
    }
    return nullptr;
}

// One of the three drag interfaces is enough to stop the climb, so an object with only an end-drag
// handler takes the drag before an ancestor with all three. Execute later does nothing for the
// kinds the object lacks.
Scene::GameObject* FindDragHandler(Scene::GameObject* start) {
    for (Scene::GameObject* o = start; o != nullptr; o = ParentOf(*o)) {
        if (!EnabledHandlers<IBeginDragHandler>(*o).empty() || !EnabledHandlers<IDragHandler>(*o).empty() ||
            !EnabledHandlers<IEndDragHandler>(*o).empty()) {
            return o;
        }
    }
    return nullptr;
}

// Runs fn on every enabled H of target; a throwing handler is logged and the others still run.
template <class H>
void Execute(Scene::GameObject* target, const std::function<void(H&)>& fn) {
    if (target == nullptr) {
        return;
    }
    // Copied before the handlers run, so the log text does not depend on the target after a
    // handler has changed it.
    const std::string name = target->name();
    for (H* h : EnabledHandlers<H>(*target)) {
        try {
            fn(*h);
        } catch (const std::exception& e) {
            Core::Log::Exception(e, "PointerDispatcher: pointer handler on '" + name + "'");
        }
    }
}

// Where a graphic stands in hierarchy order: the sibling indices from its root down, then its place
// among its object's components. An ancestor comes before its descendants.
struct Place {
    // Root index first, then one sibling index per level: the third child of the second root has
    // the path {1, 2}.
    std::vector<int> path;
    size_t component = 0;

    // Compares level by level, and a path that is a prefix of the other comes first. {0, 1} is
    // before its child {0, 1, 3}, while {0, 2} is after both because 2 > 1 at the second level.
    bool operator<(const Place& other) const {
        const size_t n = std::min(path.size(), other.path.size());
        for (size_t i = 0; i < n; ++i) {
            if (path[i] != other.path[i]) {
                return path[i] < other.path[i];
            }
        }
        if (path.size() != other.path.size()) {
            return path.size() < other.path.size();
        }
        return component < other.component;
    }
};

// Holds the sort keys next to the result, so sorting does not have to walk the scene again.
struct Candidate {
    int rank;   // 1 overlay, 0 the others
    int order;  // sorting order of the deciding canvas
    Place place;
    RaycastResult result;
};

// The graphic's place, or nullopt when its root is not one of roots (another scene's object).
std::optional<Place> PlaceOf(const Graphic& g, const std::vector<Scene::GameObject*>& roots) {
    Place place;
    const Scene::Transform* t = &g.transform();
    // Stops at the root without taking its sibling index; the root's position in roots is used
    // instead. The climb collects the deepest level first, which is why the path is reversed
    // below.
    for (; t->parent() != nullptr; t = t->parent()) {
        place.path.push_back(t->GetSiblingIndex());
    }
    auto root = std::find(roots.begin(), roots.end(), &t->gameObject());
    if (root == roots.end()) {
        return std::nullopt;
    }
    place.path.push_back(static_cast<int>(root - roots.begin()));
    std::reverse(place.path.begin(), place.path.end());
    // Separates two graphics on the same object, whose paths are equal: the later component counts
    // as higher.
    const auto& components = g.gameObject().components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i].get() == &g) {
            place.component = i;
        }
    }
    return place;
}

}  // namespace

PointerDispatcher* PointerDispatcher::Current() {
    return CurrentRef().Get();
}

std::vector<RaycastResult> PointerDispatcher::RaycastAll(Core::Vector2 screenPoint) {
    std::vector<Candidate> candidates;
    Scene::SceneManager* sm = Scene::SceneManager::Current();
    if (sm == nullptr) {
        return {};
    }
    // Only the live graphics are tested, and only the few hits need their place in the hierarchy.
    std::vector<Scene::GameObject*> roots;
    for (Graphic* g : Graphic::All()) {
        if (!g->isActiveAndEnabled() || !g->raycastTarget() || g->IsDestroyPending()) {
            continue;
        }
        const Canvas* canvas = g->canvas();
        if (canvas == nullptr) {
            continue;
        }
        const Scene::Camera* camera = canvas->eventCamera();
        if (!g->Raycast(screenPoint, camera)) {
            continue;
        }
        // Fetched at the first hit and reused for the later ones, so a point that hits nothing
        // never asks for the roots.
        if (roots.empty()) {
            roots = sm->GetRootGameObjects();
        }
        std::optional<Place> place = PlaceOf(*g, roots);
        if (!place) {
            continue;
        }
        // The two keys come from different canvases: the rank from the root canvas's render mode,
        // the order from the sorting canvas. A camera-space root without a camera ranks as an
        // overlay.
        const Canvas& root = canvas->rootCanvas();
        const int rank =
            root.renderMode() == RenderMode::ScreenSpaceOverlay ||
                    (root.renderMode() == RenderMode::ScreenSpaceCamera && root.worldCamera() == nullptr)
                ? 1
                : 0;
        candidates.push_back(
            {rank, canvas->sortingCanvas().sortingOrder(), std::move(*place), {&g->gameObject(), g, camera}});
    }
    // Puts the topmost hit first, so each key sorts downwards; the last line swaps its operands
    // for that. Rank is compared before order, so an overlay canvas with order 0 still comes
    // before a camera canvas with order 50.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.rank != b.rank) {
            return a.rank > b.rank;
        }
        if (a.order != b.order) {
            return a.order > b.order;
        }
        return b.place < a.place;
    });
    std::vector<RaycastResult> out;
    out.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        out.push_back(c.result);
    }
    return out;
}

RaycastResult PointerDispatcher::Raycast(Core::Vector2 screenPoint) {
    std::vector<RaycastResult> all = RaycastAll(screenPoint);
    return all.empty() ? RaycastResult{} : all.front();
}

Core::Vector2 PointerDispatcher::ScreenCentre(const Scene::GameObject& object) {
    const Canvas* canvas = Canvas::Find(object);
    const Scene::Camera* camera = canvas != nullptr ? canvas->eventCamera() : Scene::Camera::main();
    Core::Vector3 world = object.transform().position();
    // The rect's centre is in local space and need not be the object's origin: a rect running from
    // 0 to 100 on x has its centre at 50. It must go through TransformPoint before the camera
    // projection.
    if (const Scene::RectTransform* rt = object.rectTransform()) {
        const Core::Vector2 c = rt->rect().center();
        world = rt->TransformPoint({c.x, c.y, 0});
    }
    return Scene::RectTransformUtility::WorldToScreenPoint(camera, world);
}

// A snapshot of the members at the time of the call. Handlers of one event share the same copy, so
// what one writes into it is seen by the next but does not reach the dispatcher's state.
PointerEventData PointerDispatcher::Data() const {
    PointerEventData d;
    d.position = position_;
    d.pressPosition = pressPosition_;
    d.delta = delta_;
    d.pointerCurrentRaycast = hovered_.Get();
    d.pointerEnter = hovered_.Get();
    d.rawPointerPress = rawPress_.Get();
    d.pointerPress = press_.Get();
    d.pointerDrag = drag_.Get();
    d.pressEventCamera = pressCamera_.Get();
    d.eligibleForClick = eligibleForClick_;
    d.dragging = dragging_;
    return d;
}

void PointerDispatcher::Press(Core::Vector2 screenPoint) {
    if (pressed_) {
        // Ends the earlier press at the last known position rather than at the new point, so the
        // jump between the two is not reported as a move or drag.
        Release(position_);
    }
    Reset();
    pressed_ = true;
    eligibleForClick_ = true;
    position_ = pressPosition_ = screenPoint;
    const RaycastResult hit = Raycast(screenPoint);
    pressCamera_ = const_cast<Scene::Camera*>(hit.eventCamera);
    UpdateHover(hit.gameObject);
    rawPress_ = hit.gameObject;

    Scene::GameObject* down = FindHandler<IPointerDownHandler>(hit.gameObject);
    // Without a down handler the nearest click handler becomes the pressed object, so it can still
    // get pointer-up and the click. The Execute below then receives a null target and does
    // nothing.
    press_ = down != nullptr ? down : FindHandler<IPointerClickHandler>(hit.gameObject);
    // Chosen once at the press and kept for the whole gesture, so a drag stays with its object
    // when the pointer moves over others.
    drag_ = FindDragHandler(hit.gameObject);
    PointerEventData data = Data();
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void PointerDispatcher::Move(Core::Vector2 screenPoint) {
    if (!pressed_) {
        // Without a press only the position is tracked: no hit test, no hover change and no
        // events.
        position_ = screenPoint;
        return;
    }
    delta_ = screenPoint - position_;
    position_ = screenPoint;
    UpdateHover(Raycast(screenPoint).gameObject);

    Scene::GameObject* drag = drag_.Get();
    // Measured from the press point, not from the previous move, and compared as squares to avoid
    // a root. A press at (100, 100) moved to (106, 108) gives 36 + 64 = 100, which just reaches 10
    // * 10 and starts the drag.
    if (drag != nullptr && !dragging_ &&
        (screenPoint - pressPosition_).sqrMagnitude() >= kDragThreshold * kDragThreshold) {
        dragging_ = true;
        PointerEventData data = Data();
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        if (press_.Get() != drag) {
            // The drag takes the pointer over: the press ends without a click.
            PointerEventData up = Data();
            Execute<IPointerUpHandler>(press_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            eligibleForClick_ = false;
            // With press_ empty, Release sends neither a second pointer-up nor a click.
            press_ = nullptr;
        }
    }
    // The move that begins the drag also sends the first drag event, carrying only its own delta.
    // With steps of 4 pixels the drag begins at 12, and the first OnDrag reports 4.
    if (dragging_ && !(delta_ == Core::Vector2{0, 0})) {
        PointerEventData data = Data();
        Execute<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void PointerDispatcher::Release(Core::Vector2 screenPoint) {
    if (!pressed_) {
        return;
    }
    if (!(screenPoint == position_)) {
        // Treats a release at a new point as a move first, so the last stretch still counts. A
        // press at (0, 0) released at (30, 0) begins a drag and sends one OnDrag with a delta of
        // 30 before the end-drag.
        Move(screenPoint);
    }
    // The movement was already reported by Move, so the closing events carry no delta.
    delta_ = {0, 0};
    const RaycastResult hit = Raycast(screenPoint);
    UpdateHover(hit.gameObject);

    Scene::GameObject* press = press_.Get();
    PointerEventData data = Data();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The handler may have destroyed or moved things: look again for the click target.
    press = press_.Get();
    // Pressing one child of a button and releasing over another still clicks, since both climbs
    // end at the button. The null check matters because FindHandler also returns nullptr when
    // nothing is found, which would equal an empty press.
    if (press != nullptr && eligibleForClick_ && FindHandler<IPointerClickHandler>(hit.gameObject) == press) {
        PointerEventData click = Data();
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(click); });
    }
    if (dragging_) {
        PointerEventData end = Data();
        Execute<IEndDragHandler>(drag_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(end); });
    }
    // Runs before Reset so that the exit events still carry the press and drag objects.
    ExitAll();
    Reset();
}

Scene::GameObject* PointerDispatcher::Click(Core::Vector2 screenPoint) {
    Press(screenPoint);
    // Read before Release, which clears rawPress_.
    Scene::GameObject* hit = rawPress_.Get();
    Release(screenPoint);
    return hit;
}

Scene::GameObject* PointerDispatcher::ClickObject(std::string_view nameOrPath) {
    Scene::GameObject* target = Scene::GameObject::Find(nameOrPath);
    if (target == nullptr) {
        Core::Log::Warning("PointerDispatcher: no active object '" + std::string(nameOrPath) + "' to click");
        return nullptr;
    }
    return Click(ScreenCentre(*target));
}

// With a panel holding a button that holds a label, moving from the label to the panel sends exit
// to the label, then the button, and stops at the panel. A null hit sends exit all the way up to
// the root.
void PointerDispatcher::UpdateHover(Scene::GameObject* hit) {
    Scene::GameObject* old = hovered_.Get();
    if (old == hit) {
        return;
    }
    hovered_ = hit;
    // Exit the objects left behind: the old one and its ancestors below the common ancestor.
    PointerEventData data = Data();
    for (Scene::GameObject* o = old; o != nullptr; o = ParentOf(*o)) {
        if (hit != nullptr && (o == hit || hit->transform().IsChildOf(o->transform()))) {
            break;
        }
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
}

void PointerDispatcher::ExitAll() {
    Scene::GameObject* old = hovered_.Get();
    // Cleared before Data(), so handlers see nothing under the pointer.
    hovered_ = nullptr;
    PointerEventData data = Data();
    for (Scene::GameObject* o = old; o != nullptr; o = ParentOf(*o)) {
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
}

// Leaves hovered_ and both positions alone; ExitAll and OnDisable clear the hover themselves.
void PointerDispatcher::Reset() {
    pressed_ = false;
    dragging_ = false;
    eligibleForClick_ = false;
    delta_ = {0, 0};
    rawPress_ = nullptr;
    press_ = nullptr;
    drag_ = nullptr;
    pressCamera_ = nullptr;
}

void PointerDispatcher::Frame() {
    const Core::Vector3 p = Scene::Input::mousePosition();
    const Core::Vector2 pos{p.x, p.y};
    if (Scene::Input::GetMouseButtonDown(0)) {
        Press(pos);
    } else if (Scene::Input::GetMouseButtonUp(0)) {
        Release(pos);
    } else if (Scene::Input::GetMouseButton(0) && pressed_ && !(pos == lastInputPosition_)) {
        Move(pos);
    }
    lastInputPosition_ = pos;
}

void PointerDispatcher::OnEnable() {
    CurrentRef() = this;
    if (Scene::SceneManager* sm = Scene::SceneManager::Current()) {
        update_ = sm->loop().AddUpdate(kUpdateOrder, [this] {
            // Each enabled dispatcher keeps its subscription, but only the current one reads the
            // input, so one press is not handled twice.
            if (Current() == this) {
                Frame();
            }
        });
    }
}

void PointerDispatcher::OnDisable() {
    update_.Reset();
    // Clears the shared reference only while it still points here, so disabling an older
    // dispatcher leaves a newer one in charge.
    if (Current() == this) {
        CurrentRef() = nullptr;
    }
    // Drops a gesture in progress silently: no pointer-up, end-drag or exit is sent.
    hovered_ = nullptr;
    Reset();
}

}  // namespace UI
