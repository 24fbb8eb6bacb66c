/*
 * Arranges child rects along one axis at a time, measuring first and then writing anchors, size
 * and position. LayoutGroup supplies the shared steps: choosing the children, turning padding and
 * alignment into a start offset, and placing one child. HorizontalOrVerticalLayoutGroup adds the
 * row or column logic and takes child sizes from LayoutRebuilder, which may in turn ask a nested
 * group for its PreferredSize. Its LateUpdate also keeps a record of the last arrangement and
 * skips the work while nothing differs from it.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneDump.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/detail/FieldReaders.h"

namespace UI {

namespace {
const detail::EnumNames<TextAnchor> kAnchors = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight}};

float SizeOn(const Scene::RectTransform& rt, int axis) {
    return axis == 0 ? rt.rect().width : rt.rect().height;
}

// Exact comparison on purpose: the smallest difference counts as a change and merely costs one
// more arrangement.
bool Same(Core::Vector2 a, Core::Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

// Decides which children take a slot. RectChildren, AsLastArranged and RememberArrangement must
// all use this same test, or the record would not line up with the children that were placed. A
// child waiting for destruction already gives up its slot.
bool Placeable(const Scene::Transform& child) {
    return child.AsRect() != nullptr && child.gameObject().activeSelf() &&
           !child.gameObject().IsDestroyPending();
}
}  // namespace

// ------------------------------------------------------------------------------------------ LayoutGroup

void LayoutGroup::OnEnable() {
    Arrange();
}

void LayoutGroup::LateUpdate() {
    Arrange();
}

std::vector<Scene::RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<Scene::RectTransform*> out;
    const Scene::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        Scene::Transform* child = t.GetChild(i);
        if (Placeable(*child)) {
            out.push_back(child->AsRect());
        }
    }
    return out;
}

Scene::RectTransform* LayoutGroup::OwnRect() const {
    return gameObject().rectTransform();
}

void LayoutGroup::SetChildAlongAxis(Scene::RectTransform& child, int axis, float pos, float size) {
    // Anchor to the parent's top-left corner, keeping the child's current size where it is not set.
    const Core::Rect before = child.rect();
    child.SetAnchorMin({0, 1});
    child.SetAnchorMax({0, 1});
    // With both anchors on one point the size delta is the size itself, so the other axis must be
    // filled in as well to keep its size.
    Core::Vector2 sd{before.width, before.height};
    if (size >= 0) {
        (axis == 0 ? sd.x : sd.y) = size;
    }
    child.SetSizeDelta(sd);
    const float s = axis == 0 ? sd.x : sd.y;
    Core::Vector2 ap = child.anchoredPosition();
    if (axis == 0) {
        // The anchored position locates the pivot, not the edge: pos 10, size 100 and pivot 0.5
        // give x = 60.
        ap.x = pos + s * child.pivot().x;
    } else {
        // y grows upward while pos counts down from the top, hence the signs and the distance from
        // the pivot to the top edge: pos 10, size 40 and pivot 0.5 give -30.
        ap.y = -pos - s * (1 - child.pivot().y);
    }
    child.SetAnchoredPosition(ap);
}

// Relies on TextAnchor listing three rows of three, top to bottom and left to right. MiddleRight
// is 5: 5 % 3 = 2 gives 1 on x, and 5 / 3 = 1 gives 0.5 on y.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

// Shares out the room left beside the block. A width of 200 with 10 padding on each side and a
// block of 100 leaves 80, so centred children start at 10 + 40 = 50. If the block is too big the
// surplus is negative, and a centred block sticks out on both sides.
float LayoutGroup::StartOffset(int axis, float blockSize) const {
    const Scene::RectTransform* rt = OwnRect();
    const float size = rt != nullptr ? SizeOn(*rt, axis) : 0.f;
    const float pad = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float surplus = size - pad - blockSize;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::ReadLayoutFields(const nlohmann::json& fields) {
    // A missing or null padding keeps the current one; anything other than four numbers throws.
    if (auto it = fields.find("padding"); it != fields.end() && !it->is_null()) {
        if (it->is_array() && it->size() == 4 &&
            std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); })) {
            padding_ = {(*it)[0].get<int>(), (*it)[1].get<int>(), (*it)[2].get<int>(), (*it)[3].get<int>()};
        } else {
            throw Scene::TemplateError("field 'padding': expected [left, right, top, bottom]");
        }
    }
    childAlignment_ = detail::ReadEnum(fields, "childAlignment", childAlignment_, kAnchors);
}

void LayoutGroup::DumpLayoutFields(std::string& out) const {
    if (padding_.horizontal() != 0 || padding_.vertical() != 0) {
        Scene::SceneDump::Field(out, "padding",
                                "[" + std::to_string(padding_.left) + "," + std::to_string(padding_.right) +
                                    "," + std::to_string(padding_.top) + "," +
                                    std::to_string(padding_.bottom) + "]");
    }
    if (childAlignment_ != TextAnchor::UpperLeft) {
        Scene::SceneDump::Field(out, "childAlignment", detail::EnumName(childAlignment_, kAnchors));
    }
}

// -------------------------------------------------------------------- HorizontalOrVerticalLayoutGroup

float HorizontalOrVerticalLayoutGroup::ChildSize(Scene::RectTransform& child, int axis) const {
    return LayoutRebuilder::LayoutSize(child, axis, childControl_[axis]);
}

// Runs for both axes of either group type; the axis the children follow is the main one, the other
// the cross axis. Each axis reads and writes sizes separately, so a full arrangement needs both
// calls.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const Scene::RectTransform* own = OwnRect();
    if (own == nullptr) {
        return;
    }
    const std::vector<Scene::RectTransform*> children = RectChildren();
    const int main = vertical_ ? 1 : 0;
    const bool control = childControl_[axis];
    const float inner =
        SizeOn(*own, axis) - static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    // On the cross axis each child is aligned by itself, with no spacing and no shared block.
    if (axis != main) {
        for (Scene::RectTransform* child : children) {
            const float s = control && forceExpand_[axis] ? inner : ChildSize(*child, axis);
            SetChildAlongAxis(*child, axis, StartOffset(axis, s), control ? s : -1.f);
        }
        return;
    }
    std::vector<float> sizes;
    float total = 0;
    for (Scene::RectTransform* child : children) {
        sizes.push_back(ChildSize(*child, axis));
        total += sizes.back();
    }
    // Guards the unsigned subtraction, which would wrap around for an empty group.
    if (!children.empty()) {
        total += spacing_ * static_cast<float>(children.size() - 1);
    }
    float extra = 0;
    // Children of 50 and 30 with spacing 10 total 90. In an inner size of 150 each gets 60 / 2 =
    // 30 more, becoming 80 and 60, and the block then fills the space so alignment shifts nothing.
    // When the total exceeds the inner size, children are not shrunk.
    if (control && forceExpand_[axis] && !children.empty() && total < inner) {
        extra = (inner - total) / static_cast<float>(children.size());
        total = inner;
    }
    float pos = StartOffset(axis, total);
    for (size_t i = 0; i < children.size(); ++i) {
        const float s = sizes[i] + extra;
        if (control) {
            SetChildAlongAxis(*children[i], axis, pos, s);
        } else {
            // Position by the size the child will have (a fitter on it may not have run yet).
            SetChildAlongAxis(*children[i], axis, pos, -1.f);
            // The call above used the current size. For a child of 40 that will become 100, with
            // pivot 0.5 and pos 0, x must be 50 rather than 20 for its left edge to end up at 0.
            Core::Vector2 ap = children[i]->anchoredPosition();
            const Core::Vector2 pivot = children[i]->pivot();
            (axis == 0 ? ap.x : ap.y) = axis == 0 ? pos + s * pivot.x : -pos - s * (1 - pivot.y);
            children[i]->SetAnchoredPosition(ap);
        }
        pos += s + spacing_;
    }
}

void HorizontalOrVerticalLayoutGroup::LateUpdate() {
    if (MayRepeat() && AsLastArranged()) {
        return;
    }
    Arrange();
    if (MayRepeat()) {
        RememberArrangement();
    } else {
        // Drops any older record, so once skipping becomes possible again the group arranges at
        // least once first.
        last_.valid = false;
    }
}

// Without size control or fitters a child's size is its own rect, so the inputs are all in plain sight.
bool HorizontalOrVerticalLayoutGroup::MayRepeat() const {
    return !childControl_[0] && !childControl_[1] && ContentSizeFitter::Count() == 0;
}

// Compares the nth placeable child with the nth record, so reordered, added and removed children
// all show up as differences. Recorded pointers are only compared, never followed, since a child
// may be gone by now. Size control is not compared because MayRepeat already requires it to be
// off.
bool HorizontalOrVerticalLayoutGroup::AsLastArranged() const {
    const Scene::RectTransform* own = OwnRect();
    if (!last_.valid || own == nullptr) {
        return false;
    }
    const Core::Rect r = own->rect();
    if (!Same(last_.ownSize, {r.width, r.height}) || last_.spacing != spacing_ ||
        last_.padding.left != padding_.left || last_.padding.right != padding_.right ||
        last_.padding.top != padding_.top || last_.padding.bottom != padding_.bottom ||
        last_.childAlignment != childAlignment_ || last_.forceExpand[0] != forceExpand_[0] ||
        last_.forceExpand[1] != forceExpand_[1]) {
        return false;
    }
    const Scene::Transform& t = transform();
    size_t next = 0;
    for (int i = 0; i < t.childCount(); ++i) {
        const Scene::Transform* child = t.GetChild(i);
        if (!Placeable(*child)) {
            continue;
        }
        if (next == last_.children.size()) {
            return false;
        }
        const Placed& p = last_.children[next++];
        const Scene::RectTransform* rt = child->AsRect();
        if (p.child != rt || !Same(p.anchorMin, rt->anchorMin()) || !Same(p.anchorMax, rt->anchorMax()) ||
            !Same(p.pivot, rt->pivot()) || !Same(p.sizeDelta, rt->sizeDelta()) ||
            !Same(p.anchoredPosition, rt->anchoredPosition())) {
            return false;
        }
    }
    // Fewer children than recorded also means a change.
    return next == last_.children.size();
}

// Must run after Arrange, because it stores the values the children ended up with. Only LateUpdate
// calls it; an Arrange from elsewhere is noticed by the next comparison if it moved something.
void HorizontalOrVerticalLayoutGroup::RememberArrangement() {
    const Scene::RectTransform* own = OwnRect();
    if (own == nullptr) {
        last_.valid = false;
        return;
    }
    const Core::Rect r = own->rect();
    last_.valid = true;
    last_.ownSize = {r.width, r.height};
    last_.padding = padding_;
    last_.childAlignment = childAlignment_;
    last_.spacing = spacing_;
    last_.forceExpand[0] = forceExpand_[0];
    last_.forceExpand[1] = forceExpand_[1];
    last_.children.clear();
    const Scene::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const Scene::Transform* child = t.GetChild(i);
        if (Placeable(*child)) {
            const Scene::RectTransform* rt = child->AsRect();
            last_.children.push_back(
                {rt, rt->anchorMin(), rt->anchorMax(), rt->pivot(), rt->sizeDelta(), rt->anchoredPosition()});
        }
    }
}

// Sums sizes and spacing on the main axis and takes the largest child on the cross axis. A
// vertical group with heights 20 and 30, spacing 5 and padding 4 + 4 needs 63. Without children
// only the padding remains.
float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    const std::vector<Scene::RectTransform*> children = RectChildren();
    const int main = vertical_ ? 1 : 0;
    float size = 0;
    for (Scene::RectTransform* child : children) {
        const float s = ChildSize(*child, axis);
        size = axis == main ? size + s : std::max(size, s);
    }
    if (axis == main && !children.empty()) {
        size += spacing_ * static_cast<float>(children.size() - 1);
    }
    return size + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
}

void HorizontalOrVerticalLayoutGroup::Deserialize(const nlohmann::json& fields,
                                                  const Scene::InstanceContext& /*context*/) {
    Scene::Fields::RequireOnly(fields,
                               {"spacing", "padding", "childAlignment", "childControlWidth",
                                "childControlHeight", "childForceExpandWidth", "childForceExpandHeight"},
                               vertical_ ? "VerticalLayoutGroup" : "HorizontalLayoutGroup");
    // Absent fields keep their current values. Nothing is arranged here; that waits for OnEnable
    // or a later pass.
    ReadLayoutFields(fields);
    spacing_ = Scene::Fields::ReadFloat(fields, "spacing", spacing_);
    childControl_[0] = Scene::Fields::ReadBool(fields, "childControlWidth", childControl_[0]);
    childControl_[1] = Scene::Fields::ReadBool(fields, "childControlHeight", childControl_[1]);
    forceExpand_[0] = Scene::Fields::ReadBool(fields, "childForceExpandWidth", forceExpand_[0]);
    forceExpand_[1] = Scene::Fields::ReadBool(fields, "childForceExpandHeight", forceExpand_[1]);
}

void HorizontalOrVerticalLayoutGroup::DumpFields(std::string& out) const {
    Scene::SceneDump::Field(out, "spacing", Scene::SceneDump::Number(spacing_));
    DumpLayoutFields(out);
}

}  // namespace UI
