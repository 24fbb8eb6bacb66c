#pragma once
// XLabel: an icon-and-title label: Icon is the image of the child "icon", Title the rich text of the
// child "title" (both taken at creation; a label without them is a template error, logged). Its click
// listeners go to the button on its own object, looked up on first use and kept.
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

class XLabel : public Scene::Component {
public:
    UI::Image* Icon() const { return icon_.Get(); }
    UI::Text* Title() const { return title_.Get(); }
    // The button on the label's object (nullptr without one).
    UI::Button* m_Button();

    // Shows or hides the label's object.
    void Active(bool fxFxReady);
    // On the button's click event; without a button AddListener returns 0 and the others do nothing.
    UI::ListenerId AddListener(std::function<void()> onClick);
    void RemoveListener(UI::ListenerId onClick);
    void RemoveAllListeners();

    void Awake() override;

private:
    Scene::Ref<UI::Image> icon_;
    Scene::Ref<UI::Text> title_;
    Scene::Ref<UI::Button> _button;
    bool buttonLooked_ = false;
};

}  // namespace Game
