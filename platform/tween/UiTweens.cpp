/*
 * Lets UI widgets be tweened through the generic To, with each shortcut supplying a getter and
 * setter over its widget. Bound then makes the widget the target, which allows killing by widget
 * and stops the tween on destruction.
 */
#include "platform/tween/UiTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace Tween {

namespace {
// Generic tween bound to a component: its target for Kill(target), and watched for destruction.
template <class T>
Tweener Bound(Scene::Object& target, std::function<T()> get, std::function<void(T)> set, T end,
              float duration) {
    // To has already launched the tween, so the target is set through the handle. That handle is
    // empty when there is no current manager, and SetTarget is called on it all the same.
    return To<T>(std::move(get), std::move(set), end, duration).SetTarget(&target);
}
}  // namespace

Tweener Color(UI::Graphic& graphic, Core::Color to, float duration) {
    auto* g = &graphic;
    return Bound<Core::Color>(
        graphic, [g] { return g->color(); }, [g](Core::Color c) { g->SetColor(c); }, to, duration);
}

Tweener Fade(UI::Graphic& graphic, float alpha, float duration) {
    auto* g = &graphic;
    return Bound<float>(
        graphic, [g] { return g->color().a; },
        [g](float a) {
            // Read again on each step, so colour changes made during the fade are kept.
            Core::Color c = g->color();
            c.a = a;
            g->SetColor(c);
        },
        alpha, duration);
}

Tweener FillAmount(UI::Image& image, float to, float duration) {
    auto* i = &image;
    return Bound<float>(
        image, [i] { return i->fillAmount(); }, [i](float v) { i->SetFillAmount(v); }, to, duration);
}

Tweener Value(UI::Slider& slider, float to, float duration) {
    auto* s = &slider;
    return Bound<float>(
        slider, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, to, duration);
}

}  // namespace Tween
