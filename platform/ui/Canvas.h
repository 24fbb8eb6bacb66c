#pragma once
// Canvas: the root of a tree of UI objects, and its place in the draw (and hit-test) order.
//
// A root canvas in a screen-space mode covers the screen: its rect is Screen::width() x Screen::height()
// canvas units, re-applied each frame (and by ApplyScreen) so a screen resize is followed.
//   ScreenSpaceOverlay  world units are screen pixels (centre at (w/2, h/2)); drawn over everything.
//   ScreenSpaceCamera   the rect fills the view of worldCamera, planeDistance in front of it (scaled by
//                       2 * orthographicSize / h); without a camera it behaves as an overlay canvas.
//   WorldSpace          placed by its own rect transform; hit-tested through worldCamera or the main camera.
// Order: overlay canvases lie above the others; among the same kind a higher sortingOrder is on top, then
// the later one in hierarchy order. A nested canvas takes its root's order unless overrideSorting.

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace Scene {
class Camera;
class RectTransform;
}  // namespace Scene

namespace UI {

enum class RenderMode {
    ScreenSpaceOverlay,  // screen pixels, drawn last
    ScreenSpaceCamera,   // in front of worldCamera
    WorldSpace,          // placed in the world
};

class Canvas : public Scene::Component {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    Scene::Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Scene::Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    // No enabled canvas above this one.
    bool isRootCanvas() const;
    // The topmost enabled canvas of this tree (itself for a root).
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // The canvas that decides this one's order: itself when root or overrideSorting, else its parent's.
    const Canvas& sortingCanvas() const;
    // Camera through which screen points reach this canvas; nullptr for overlay (and camera mode without a
    // camera). For world space: worldCamera, else Camera::main().
    const Scene::Camera* eventCamera() const;
    Scene::RectTransform* rectTransform() const;

    // Places a screen-space root canvas over the screen now (nothing for the other kinds).
    void ApplyScreen();
    // Applies the screen to every root canvas and rebuilds every dirty graphic now.
    static void ForceUpdateCanvases();
    // The nearest enabled canvas on object or its ancestors, or nullptr.
    static Canvas* Find(const Scene::GameObject& object);

    void Awake() override { ApplyScreen(); }
    void OnEnable() override { ApplyScreen(); }
    void Update() override { ApplyScreen(); }

    // Fields: "renderMode" ("ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"), "sortingOrder",
    // "overrideSorting", "planeDistance", "worldCamera" (path of an object of the instance with a Camera).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Scene::Ref<Scene::Camera> worldCamera_;
    float planeDistance_ = 100;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    size_t liveIndex_ = 0;  // slot in the list of live canvases
};

}  // namespace UI
