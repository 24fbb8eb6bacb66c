#pragma once
// Layout groups: place the active children (with rect transforms) of their object.
//
// Children are placed from the top-left corner inside the padding: their anchors become (0, 1) and their
// anchored positions are set so that each child's rect lands in its slot. A group re-arranges every frame
// (late update) while enabled and active, when enabled, and when asked (Arrange, SetLayoutHorizontal,
// SetLayoutVertical, LayoutRebuilder::ForceRebuildLayoutImmediate). A horizontal or vertical group that
// controls no child size skips the frame's arrangement while no content size fitter exists and its own
// size, settings and children are exactly as its last arrangement left them: that arrangement would
// place them the same way.
//
// Horizontal and vertical groups: children follow one another with spacing; the block is aligned by
// childAlignment inside the padded rect. A child's size on an axis is its preferred size when the group
// controls that axis (childControlWidth/Height), else its current size; with control and force-expand the
// cross axis fills the padded rect and the main axis shares what is left equally.

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Scene {
class RectTransform;
}

namespace UI {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public Scene::Component {
public:
    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding) { padding_ = padding; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }

    // Places the children along x, along y, or both.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    void Arrange() {
        SetLayoutHorizontal();
        SetLayoutVertical();
    }
    // The size the children need, padding included (axis 0 = width, 1 = height).
    virtual float PreferredSize(int axis) const = 0;
    float preferredWidth() const { return PreferredSize(0); }
    float preferredHeight() const { return PreferredSize(1); }

    void OnEnable() override;
    void LateUpdate() override;

protected:
    // Active children with rect transforms, in sibling order.
    std::vector<Scene::RectTransform*> RectChildren() const;
    Scene::RectTransform* OwnRect() const;
    // Places child on axis at pos (from the padded top-left, growing right / down) with size (< 0: keep).
    static void SetChildAlongAxis(Scene::RectTransform& child, int axis, float pos, float size);
    // Offset from the rect's edge of a block of the given size on axis, by padding and childAlignment.
    float StartOffset(int axis, float blockSize) const;
    // 0, 0.5 or 1 of childAlignment on axis (x: left to right, y: top to bottom).
    float AlignmentOnAxis(int axis) const;
    // Reads "padding" ([left, right, top, bottom]) and "childAlignment".
    void ReadLayoutFields(const nlohmann::json& fields);
    void DumpLayoutFields(std::string& out) const;

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    bool childControlWidth() const { return childControl_[0]; }
    void SetChildControlWidth(bool v) { childControl_[0] = v; }
    bool childControlHeight() const { return childControl_[1]; }
    void SetChildControlHeight(bool v) { childControl_[1] = v; }
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool v) { forceExpand_[0] = v; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool v) { forceExpand_[1] = v; }

    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
    float PreferredSize(int axis) const override;

    void LateUpdate() override;

    // Fields: "spacing", "padding" [left, right, top, bottom], "childAlignment" (a TextAnchor name),
    // "childControlWidth", "childControlHeight", "childForceExpandWidth", "childForceExpandHeight".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void SetChildrenAlongAxis(int axis);
    float ChildSize(Scene::RectTransform& child, int axis) const;

    // What the last arrangement left, for the frames that would repeat it.
    struct Placed {
        const Scene::RectTransform* child;
        Core::Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    };
    struct Arrangement {
        bool valid = false;
        Core::Vector2 ownSize;
        RectOffset padding;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        float spacing = 0;
        bool forceExpand[2] = {false, false};
        std::vector<Placed> children;
    };
    bool MayRepeat() const;
    bool AsLastArranged() const;
    void RememberArrangement();

    Arrangement last_;
    bool vertical_;
    float spacing_ = 0;
    bool childControl_[2] = {false, false};
    bool forceExpand_[2] = {false, false};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace UI
