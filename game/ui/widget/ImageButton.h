#pragma once
// Game::Widget::ImageButton: a simple button with an icon (child "Icon").
#include "game/ui/widget/SimpleButton.h"

namespace Game::Widget {

class ImageButton : public SimpleButton {
public:
    ::UI::Image* MIcon() const { return M_Icon.Get(); }

    // Sets the icon's and the background's colours.
    void Show(Core::Color iconColour, Core::Color backgroundColour) {
        if (::UI::Image* icon = M_Icon.Get()) {
            icon->SetColor(iconColour);
        }
        if (::UI::Image* bg = M_BackGround.Get()) {
            bg->SetColor(backgroundColour);
        }
    }
    // Does nothing.
    void SetAdIcon(bool) {}

    void Awake() override {
        SimpleButton::Awake();
        M_Icon = ChildImage("Icon");
    }

protected:
    Scene::Ref<::UI::Image> M_Icon;
};

}  // namespace Game::Widget
