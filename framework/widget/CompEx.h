#pragma once
// CompEx: grey-out and enable of buttons and graphics, alpha setters, and canvas positions.
#include "platform/core/Math.h"

namespace Scene {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace Scene

namespace UI {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace UI

namespace Game {

class XScaleButton;

class CompEx {
public:
    // The transform's world position as a local point of the canvas's rect, through the canvas's world
    // camera (none: an overlay canvas).
    static Core::Vector2 RootPosition(const Scene::Transform& transform, const UI::Canvas& canvas);
    // The grayscale mode of the object's own effect, then of every graphic in its active subtree (the
    // object included) that has one, whose raycast targets become enable.
    static void SetEffectEnable(Scene::GameObject& gm, bool enable);
    // Colour, raycast target (of the image on the button's object) and interaction on, or grey and off.
    // A grayscale effect is added to the button's object when it has none.
    static void SetEnable(UI::Button& btn, bool isEnable);
    // The same on the button under the widget (nothing without one).
    static void SetEnable(XScaleButton& btn, bool isEnable);
    // Keep red, green and blue; set alpha.
    static void SetAlpha(UI::Image& img, float alpha);
    static void SetAlpha(Scene::SpriteRenderer& spr, float alpha);
    static void SetAlpha(UI::Text& text, float alpha);
};

}  // namespace Game
