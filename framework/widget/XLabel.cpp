/*
 * Looks up a label's icon, title and button, and passes click listeners on to that button.
 */
#include "framework/widget/XLabel.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void XLabel::Awake() {
    Scene::Transform* icon = transform().FindChildByName("icon");
    Scene::Transform* title = transform().FindChildByName("title");
    icon_ = icon != nullptr ? icon->gameObject().GetComponent<UI::Image>() : nullptr;
    title_ = title != nullptr ? title->gameObject().GetComponent<UI::Text>() : nullptr;
    // One missing part is enough for the error, but the part that was found stays usable through
    // its getter.
    if (!icon_ || !title_) {
        Core::Log::Error("XLabel on '" + gameObject().name() +
                         "': needs an Image child 'icon' and a Text child 'title'");
    }
}

UI::Button* XLabel::m_Button() {
    // The flag is separate from the reference so that a failed lookup is remembered too: a button
    // added to the object after the first call is not picked up.
    if (!buttonLooked_) {
        buttonLooked_ = true;
        _button = gameObject().GetComponent<UI::Button>();
    }
    return _button.Get();
}

void XLabel::Active(bool fxFxReady) {
    gameObject().SetActive(fxFxReady);
}

UI::ListenerId XLabel::AddListener(std::function<void()> onClick) {
    UI::Button* b = m_Button();
    // Returns the button's own listener id, which RemoveListener takes back.
    return b != nullptr ? b->onClick().AddListener(std::move(onClick)) : 0;
}

void XLabel::RemoveListener(UI::ListenerId onClick) {
    if (UI::Button* b = m_Button()) {
        b->onClick().RemoveListener(onClick);
    }
}

void XLabel::RemoveAllListeners() {
    if (UI::Button* b = m_Button()) {
        b->onClick().RemoveAllListeners();
    }
}

}  // namespace Game
