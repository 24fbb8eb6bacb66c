#pragma once
// Game::Widget::SettingButton: a label button with an arrow (child "Arrow").
#include "game/ui/widget/LabelButton.h"

namespace Game::Widget {

class SettingButton : public LabelButton {
public:
    ::UI::Image* MArrow() const { return M_Arrow.Get(); }

    void Awake() override {
        LabelButton::Awake();
        M_Arrow = ChildImage("Arrow");
    }

protected:
    Scene::Ref<::UI::Image> M_Arrow;
};

}  // namespace Game::Widget
