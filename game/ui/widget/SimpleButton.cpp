/*
 * Finds the button and image on its own object at wake-up and passes clicks and enabling on to
 * that button. Derived widgets call this Awake first and then fetch their children through
 * ChildImage and ChildText. The parts are held as references and looked up again at each use, with
 * a check for null.
 */
#include "game/ui/widget/SimpleButton.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

namespace Game::Widget {

namespace {

// A missing child and a child without the wanted component end the same way: one logged error and
// nullptr.
template <class T>
T* FindChildComponent(const Scene::Component& owner, const char* path) {
    Scene::Transform* child = owner.transform().Find(path);
    T* found = child != nullptr ? child->gameObject().template GetComponent<T>() : nullptr;
    if (found == nullptr) {
        Core::Log::Error(owner.TypeName() + " on '" + owner.gameObject().name() + "': no '" + path +
                         "' with a " + Scene::ComponentRegistry::NameOf<T>());
    }
    return found;
}

}  // namespace

void SimpleButton::Awake() {
    M_Self = gameObject().GetComponent<::UI::Button>();
    M_BackGround = gameObject().GetComponent<::UI::Image>();
    if (!M_Self) {
        Core::Log::Error(TypeName() + " on '" + gameObject().name() + "': no Button on the object");
    }
}

::UI::Image* SimpleButton::ChildImage(const char* path) const {
    return FindChildComponent<::UI::Image>(*this, path);
}

::UI::Text* SimpleButton::ChildText(const char* path) const {
    return FindChildComponent<::UI::Text>(*this, path);
}

::UI::ListenerId SimpleButton::AddHandler(std::function<void()> action) {
    ::UI::Button* button = M_Self.Get();
    // The id 0 tells the caller that nothing was added.
    return button != nullptr ? button->onClick().AddListener(std::move(action)) : 0;
}

// This also drops listeners that were added directly through Self(), not just those from
// AddHandler.
void SimpleButton::RemoveHandler() {
    if (::UI::Button* button = M_Self.Get()) {
        button->onClick().RemoveAllListeners();
    }
}

// The listeners stay in place, so after Unlock the same handlers run again.
void SimpleButton::Lock() {
    if (::UI::Button* button = M_Self.Get()) {
        button->SetEnabled(false);
    }
}

void SimpleButton::Unlock() {
    if (::UI::Button* button = M_Self.Get()) {
        button->SetEnabled(true);
    }
}

}  // namespace Game::Widget
