/*
 * Switches UI objects between coloured and grey, sets alpha, and turns world positions into canvas
 * positions. The grey state sits in a GrayscaleEffect component: SetEnable adds one where needed,
 * while SetEffectEnable changes only those already present.
 */
#include "framework/widget/CompEx.h"

#include "framework/widget/XScaleButton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/RectTransformUtility.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GrayscaleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

namespace {
UI::GrayscaleEffect::Mode ModeOf(bool enable) {
    return enable ? UI::GrayscaleEffect::Mode::None : UI::GrayscaleEffect::Mode::Grayscale;
}
}  // namespace

// Goes from world to screen and from screen to the canvas rect. Both steps need the same camera,
// or the point would land elsewhere. A canvas without a rect gives {0, 0}.
Core::Vector2 CompEx::RootPosition(const Scene::Transform& transform, const UI::Canvas& canvas) {
    const Scene::Camera* camera = canvas.worldCamera();
    const Core::Vector2 screen =
        Scene::RectTransformUtility::WorldToScreenPoint(camera, transform.position());
    Core::Vector2 local{0, 0};
    if (const Scene::RectTransform* rect = canvas.rectTransform()) {
        Scene::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera, local);
    }
    return local;
}

void CompEx::SetEffectEnable(Scene::GameObject& gm, bool enable) {
    // An effect on an object without a Graphic keeps its mode, since the loop below also goes by
    // graphics.
    if (gm.GetComponent<UI::Graphic>() != nullptr) {
        if (auto* effect = gm.GetComponent<UI::GrayscaleEffect>()) {
            effect->SetMode(ModeOf(enable));
        }
    }
    for (UI::Graphic* graphic : gm.GetComponentsInChildren<UI::Graphic>()) {
        if (auto* effect = graphic->gameObject().GetComponent<UI::GrayscaleEffect>()) {
            effect->SetMode(ModeOf(enable));
        }
        // Applies to graphics without an effect too. Enabling turns the raycast target on for each
        // graphic found, including one that was off before.
        graphic->SetRaycastTarget(enable);
    }
}

void CompEx::SetEnable(UI::Button& btn, bool isEnable) {
    Scene::GameObject& object = btn.gameObject();
    auto* effect = object.GetComponent<UI::GrayscaleEffect>();
    if (effect == nullptr) {
        effect = object.AddComponent<UI::GrayscaleEffect>();
    }
    effect->SetMode(ModeOf(isEnable));
    if (auto* image = object.GetComponent<UI::Image>()) {
        image->SetRaycastTarget(isEnable);
    }
    btn.SetInteractable(isEnable);
}

void CompEx::SetEnable(XScaleButton& btn, bool isEnable) {
    UI::Button* b = btn.targetButton();
    if (b == nullptr) {
        // Looks on the widget's own object, so that SetEnable also works before the widget has
        // stored its button.
        b = btn.gameObject().GetComponent<UI::Button>();  // not awoken yet
    }
    if (b != nullptr) {
        // Picks the UI::Button overload, as b is a plain button, so this does not call itself.
        SetEnable(*b, isEnable);
    }
}

void CompEx::SetAlpha(UI::Image& img, float alpha) {
    Core::Color c = img.color();
    c.a = alpha;
    img.SetColor(c);
}

void CompEx::SetAlpha(Scene::SpriteRenderer& spr, float alpha) {
    Core::Color c = spr.color();
    c.a = alpha;
    spr.SetColor(c);
}

void CompEx::SetAlpha(UI::Text& text, float alpha) {
    Core::Color c = text.color();
    c.a = alpha;
    text.SetColor(c);
}

}  // namespace Game
