/*
 * Looks up the icon and label children once, after the base class has found the background, so
 * that Show can fill in whichever parts exist.
 */
#include "game/ui/widget/LabelButton.h"

namespace Game::Widget {

void LabelButton::Awake() {
    SimpleButton::Awake();
    M_Icon = ChildImage("Icon");
    M_Text = ChildText("Text");
}

void LabelButton::Show(const std::string& text, Core::Color iconColour, Core::Color backgroundColour) {
    if (::UI::Text* t = M_Text.Get()) {
        t->SetText(text);
    }
    if (::UI::Image* icon = M_Icon.Get()) {
        icon->SetColor(iconColour);
    }
    if (::UI::Image* bg = M_BackGround.Get()) {
        bg->SetColor(backgroundColour);
    }
}

}  // namespace Game::Widget
