#pragma once
// Layout helpers shared by layout groups, fitters and callers that need a layout now.

namespace Scene {
class RectTransform;
}

namespace UI {

class LayoutRebuilder {
public:
    // Applies every enabled fitter and layout group of the active subtree of root now, parents first
    // (each object's fitter before its group).
    static void ForceRebuildLayoutImmediate(Scene::RectTransform& root);

    // The preferred size of rect on axis (0 width, 1 height): an enabled layout group's, else an enabled
    // text's, else the rect's current size.
    static float PreferredSize(const Scene::RectTransform& rect, int axis);
    // The size a layout uses for child on axis: preferred when controlled or when the child fits that axis
    // itself (ContentSizeFitter), else its current size.
    static float LayoutSize(const Scene::RectTransform& child, int axis, bool controlled);
    // Sets rect's size on axis keeping its anchors (sizeDelta absorbs the anchor box).
    static void SetSizeWithCurrentAnchors(Scene::RectTransform& rect, int axis, float size);
};

}  // namespace UI
