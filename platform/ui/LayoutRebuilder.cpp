/*
 * Runs a layout pass over a whole tree on demand and answers how large a rect wants to be. Groups
 * ask LayoutSize for their children's sizes, and PreferredSize can lead back into a nested group,
 * so measuring descends the tree before anything is placed.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace UI {

namespace {
// Works from the parent down: fitters set this rect's size, groups then arrange within it, and
// children follow with the sizes they were given. An inactive object ends the walk for its whole
// subtree.
void Apply(Scene::RectTransform& rect) {
    Scene::GameObject& o = rect.gameObject();
    if (!o.activeInHierarchy()) {
        return;
    }
    for (ContentSizeFitter* f : o.GetComponents<ContentSizeFitter>()) {
        if (f->isActiveAndEnabled()) {
            f->SetLayoutHorizontal();
            f->SetLayoutVertical();
        }
    }
    for (LayoutGroup* g : o.GetComponents<LayoutGroup>()) {
        if (g->isActiveAndEnabled()) {
            g->Arrange();
        }
    }
    for (int i = 0; i < rect.childCount(); ++i) {
        if (Scene::RectTransform* child = rect.GetChild(i)->AsRect()) {
            Apply(*child);
        }
    }
}

float Current(const Scene::RectTransform& rect, int axis) {
    const Core::Rect r = rect.rect();
    return axis == 0 ? r.width : r.height;
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(Scene::RectTransform& root) {
    Apply(root);
}

// The first active group wins over a text; with neither, the current size stands.
float LayoutRebuilder::PreferredSize(const Scene::RectTransform& rect, int axis) {
    const Scene::GameObject& o = rect.gameObject();
    for (const LayoutGroup* g : o.GetComponents<LayoutGroup>()) {
        if (g->isActiveAndEnabled()) {
            return g->PreferredSize(axis);
        }
    }
    for (const Text* t : o.GetComponents<Text>()) {
        if (t->isActiveAndEnabled()) {
            return axis == 0 ? t->preferredWidth() : t->preferredHeight();
        }
    }
    return Current(rect, axis);
}

float LayoutRebuilder::LayoutSize(const Scene::RectTransform& child, int axis, bool controlled) {
    if (controlled) {
        return PreferredSize(child, axis);
    }
    // Spares the component search when no fitter exists.
    if (ContentSizeFitter::Count() == 0) {
        return Current(child, axis);
    }
    for (const ContentSizeFitter* f : child.gameObject().GetComponents<ContentSizeFitter>()) {
        // This fitter may not have run yet, so the size it is heading for is used.
        if (f->isActiveAndEnabled() && f->Fit(axis) != ContentSizeFitter::FitMode::Unconstrained) {
            return PreferredSize(child, axis);
        }
    }
    return Current(child, axis);
}

void LayoutRebuilder::SetSizeWithCurrentAnchors(Scene::RectTransform& rect, int axis, float size) {
    float parentSize = 0;
    if (const Scene::Transform* p = rect.parent()) {
        if (const Scene::RectTransform* prt = p->AsRect()) {
            parentSize = axis == 0 ? prt->rect().width : prt->rect().height;
        }
    }
    // A rect's size is the parent's size times the anchor span plus the size delta. Parent 400,
    // anchors 0.25 to 0.75 and a wanted size of 300 give a delta of 100. Without a parent rect the
    // delta equals the size.
    const float anchorSpan =
        axis == 0 ? rect.anchorMax().x - rect.anchorMin().x : rect.anchorMax().y - rect.anchorMin().y;
    Core::Vector2 sd = rect.sizeDelta();
    (axis == 0 ? sd.x : sd.y) = size - parentSize * anchorSpan;
    rect.SetSizeDelta(sd);
}

}  // namespace UI
