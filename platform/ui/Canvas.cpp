/*
 * Fits root canvases to the screen or to a camera's view, and tells which canvas governs an
 * object, its sorting and its pointer events. Each canvas registers itself in a shared live list,
 * which EnabledCanvasOn searches while the other lookups climb the parents. Disabled canvases and
 * those about to be destroyed are passed over in that climb. ApplyScreen does the fitting; it runs
 * when the mode or camera is set and from ForceUpdateCanvases, but not from Deserialize.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneDump.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/detail/FieldReaders.h"

namespace UI {

namespace {
const detail::EnumNames<RenderMode> kModes = {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                              {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                              {"WorldSpace", RenderMode::WorldSpace}};

// Every canvas that exists (there are few), in no particular order. Never freed, so a canvas that ends
// during static destruction still finds it.
std::vector<Canvas*>& Live() {
    static std::vector<Canvas*>* const live = new std::vector<Canvas*>;
    return *live;
}

// The first enabled canvas among object's components (none pending destruction), found from the live
// list: a type check of every component costs more.
Canvas* EnabledCanvasOn(const Scene::GameObject& o) {
    Canvas* found = nullptr;
    int count = 0;
    for (Canvas* c : Live()) {
        if (c->IsOn(o) && c->enabled() && !c->IsDestroyPending()) {
            found = c;
            ++count;
        }
    }
    // The loop kept the last match in live order, which is the right answer only if it is the sole
    // one.
    if (count <= 1) {
        return found;
    }
    for (const auto& component : o.components()) {  // several: the first in component order
        for (Canvas* c : Live()) {
            if (c == component.get() && c->enabled() && !c->IsDestroyPending()) {
                return c;
            }
        }
    }
    return nullptr;
}
}  // namespace

// The size before the push is the slot this canvas is about to take.
Canvas::Canvas() : liveIndex_(Live().size()) {
    Live().push_back(this);
}

Canvas::~Canvas() {
    std::vector<Canvas*>& live = Live();
    // Removal without shifting: the last canvas takes this slot and learns its new index before
    // the tail is dropped. With A, B and C, destroying A leaves C, B, and C's index becomes 0. If
    // this canvas is the last one, it just overwrites itself.
    live[liveIndex_] = live.back();
    live[liveIndex_]->liveIndex_ = liveIndex_;
    live.pop_back();
}

// Switching to WorldSpace leaves the rect as it was, because ApplyScreen returns early in that
// mode.
void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    ApplyScreen();
}

void Canvas::SetWorldCamera(Scene::Camera* camera) {
    worldCamera_ = camera;
    ApplyScreen();
}

// Nearest first, starting with the object itself, so a canvas can find itself.
Canvas* Canvas::Find(const Scene::GameObject& object) {
    for (const Scene::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (Canvas* c = EnabledCanvasOn(t->gameObject())) {
            return c;
        }
    }
    return nullptr;
}

// Starts at the parent, so its own enabled state doesn't matter, and a disabled canvas above
// doesn't stop this one from being the root.
bool Canvas::isRootCanvas() const {
    const Scene::Transform* parent = transform().parent();
    return parent == nullptr || Find(parent->gameObject()) == nullptr;
}

Canvas& Canvas::rootCanvas() {
    return const_cast<Canvas&>(std::as_const(*this).rootCanvas());
}

// Doesn't stop at the first hit: each enabled canvas further up replaces the last, leaving the
// topmost. Falls back to this one if there is none above.
const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Scene::Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (const Canvas* c = EnabledCanvasOn(t->gameObject())) {
            root = c;
        }
    }
    return *root;
}

// Climbs until a canvas overrides sorting or no enabled one is left above. For a plain canvas
// inside an overriding one inside a root, the answer is the middle one.
const Canvas& Canvas::sortingCanvas() const {
    if (overrideSorting_) {
        return *this;
    }
    const Scene::Transform* parent = transform().parent();
    const Canvas* above = parent != nullptr ? Find(parent->gameObject()) : nullptr;
    return above != nullptr ? above->sortingCanvas() : *this;
}

// The root's mode decides; a nested canvas's own mode and camera are ignored. Null means there is
// no camera to convert through.
const Scene::Camera* Canvas::eventCamera() const {
    const Canvas& root = rootCanvas();
    switch (root.renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root.worldCamera();
        case RenderMode::WorldSpace:
            return root.worldCamera() != nullptr ? root.worldCamera() : Scene::Camera::main();
    }
    return nullptr;
}

Scene::RectTransform* Canvas::rectTransform() const {
    return gameObject().rectTransform();
}

// Nested canvases return early, as their layout belongs to their own rect and not to the screen.
void Canvas::ApplyScreen() {
    Scene::RectTransform* rt = rectTransform();
    if (rt == nullptr || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) {
        return;
    }
    const float w = static_cast<float>(Scene::Screen::width());
    const float h = static_cast<float>(Scene::Screen::height());
    // With the pivot in the centre, the positions set below are those of the rect's middle.
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w, h});
    rt->SetLocalEulerAngles({0, 0, 0});
    const Scene::Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    // Also reached in camera mode without a camera, which is then laid out like an overlay. At
    // 1920 by 1080 the centre goes to (960, 540) at scale 1.
    if (camera == nullptr) {
        rt->SetLocalScale({1, 1, 1});
        rt->SetPosition({w / 2, h / 2, 0});
        return;
    }
    // The rect fills the camera's view: one canvas unit is one screen pixel seen through the camera.
    const float s = 2 * camera->orthographicSize() / h;
    // The view is twice the orthographic size high. With size 5 and a screen height of 1000, the
    // scale is 0.01, so 1000 canvas units span 10 world units.
    rt->SetLocalScale({s, s, 1});
    const Core::Vector3 p = camera->transform().position();
    rt->SetPosition({p.x, p.y, p.z + planeDistance_});
}

void Canvas::ForceUpdateCanvases() {
    if (Scene::SceneManager* sm = Scene::SceneManager::Current()) {
        for (Scene::GameObject* root : sm->GetRootGameObjects()) {
            for (Canvas* c : root->GetComponentsInChildren<Canvas>()) {
                if (c->enabled()) {
                    c->ApplyScreen();
                }
            }
        }
    }
    // Comes last, so that graphics are rebuilt against the sizes just applied. It runs even
    // without a scene manager.
    Graphic::RebuildDirty();
}

void Canvas::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(
        fields, {"renderMode", "sortingOrder", "overrideSorting", "planeDistance", "worldCamera"}, "Canvas");
    renderMode_ = detail::ReadEnum(fields, "renderMode", renderMode_, kModes);
    sortingOrder_ = Scene::Fields::ReadInt(fields, "sortingOrder", sortingOrder_);
    overrideSorting_ = Scene::Fields::ReadBool(fields, "overrideSorting", overrideSorting_);
    planeDistance_ = Scene::Fields::ReadFloat(fields, "planeDistance", planeDistance_);
    // Kept as it was when the field yields no camera.
    if (Scene::Camera* camera = context.ReadComponent<Scene::Camera>(fields, "worldCamera")) {
        worldCamera_ = camera;
    }
}

void Canvas::DumpFields(std::string& out) const {
    Scene::SceneDump::Field(out, "renderMode", detail::EnumName(renderMode_, kModes));
    if (sortingOrder_ != 0) {
        Scene::SceneDump::Field(out, "sortingOrder", std::to_string(sortingOrder_));
    }
    if (overrideSorting_) {
        Scene::SceneDump::Field(out, "overrideSorting", "true");
    }
    if (const Scene::Camera* c = worldCamera()) {
        Scene::SceneDump::Field(out, "worldCamera", c->gameObject().name());
    }
}

}  // namespace UI
