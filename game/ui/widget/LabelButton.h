#pragma once
// Game::Widget::LabelButton: a simple button with an icon (child "Icon") and a label (child "Text").
#include <string>

#include "game/ui/widget/SimpleButton.h"
#include "platform/ui/Text.h"

namespace Game::Widget {

class LabelButton : public SimpleButton {
public:
    ::UI::Image* MIcon() const { return M_Icon.Get(); }
    ::UI::Text* MText() const { return M_Text.Get(); }

    // Sets the label, the icon's colour and the background's colour (each part that exists).
    void Show(const std::string& text, Core::Color iconColour, Core::Color backgroundColour);

    void Awake() override;

protected:
    Scene::Ref<::UI::Image> M_Icon;
    Scene::Ref<::UI::Text> M_Text;
};

}  // namespace Game::Widget
