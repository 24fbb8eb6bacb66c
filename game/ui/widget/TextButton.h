#pragma once
// Game::Widget::TextButton: a simple button with a label (child "Text").
#include <string>

#include "game/ui/widget/SimpleButton.h"
#include "platform/ui/Text.h"

namespace Game::Widget {

class TextButton : public SimpleButton {
public:
    ::UI::Text* Text() const { return M_Text.Get(); }

    // Sets the label and the background's colour.
    void Show(const std::string& text, Core::Color backgroundColour) {
        if (::UI::Text* t = M_Text.Get()) {
            t->SetText(text);
        }
        if (::UI::Image* bg = M_BackGround.Get()) {
            bg->SetColor(backgroundColour);
        }
    }

    void Awake() override {
        SimpleButton::Awake();
        M_Text = ChildText("Text");
    }

protected:
    Scene::Ref<::UI::Text> M_Text;
};

}  // namespace Game::Widget
