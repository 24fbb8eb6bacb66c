#pragma once
// Tweens of UI widgets: colour and alpha of graphics (images and texts), image fill, slider value.
// Like the other shortcuts, the widget is the target and the tween stops quietly when it is destroyed.

#include "platform/core/Math.h"
#include "platform/tween/Handle.h"

namespace UI {
class Graphic;
class Image;
class Slider;
}  // namespace UI

namespace Tween {

Tweener Color(UI::Graphic& graphic, Core::Color to, float duration);
// Alpha only; red, green and blue stay as they are.
Tweener Fade(UI::Graphic& graphic, float alpha, float duration);
Tweener FillAmount(UI::Image& image, float to, float duration);
// Through SetValue, so the slider's value-changed listeners see each step.
Tweener Value(UI::Slider& slider, float to, float duration);

}  // namespace Tween
