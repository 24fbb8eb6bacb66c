#pragma once
// Game::Widget::SimpleButton: a plain button widget: the button and the image on its own object, found at
// wake-up (a missing one is logged; the operations that need it then do nothing).
#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game::Widget {

class SimpleButton : public Scene::Component {
public:
    ::UI::Button* Self() const { return M_Self.Get(); }
    ::UI::Image* BackGround() const { return M_BackGround.Get(); }

    // Adds a click listener; 0 without a button.
    ::UI::ListenerId AddHandler(std::function<void()> action);
    // Removes every click listener of the button.
    void RemoveHandler();
    // Disables / enables the button component (a disabled button takes no click).
    void Lock();
    void Unlock();

    void Awake() override;

protected:
    // The image of the child at path under this object, or nullptr (logged).
    ::UI::Image* ChildImage(const char* path) const;
    ::UI::Text* ChildText(const char* path) const;

    Scene::Ref<::UI::Button> M_Self;
    Scene::Ref<::UI::Image> M_BackGround;
};

}  // namespace Game::Widget
