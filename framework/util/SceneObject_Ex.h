#pragma once
// SceneObject_Ex: item lists made from a template under a parent, and showing, hiding or binding a part
// that a template may leave out.
#include <functional>

#include "platform/scene/Object.h"

namespace Scene {
class Component;
class GameObject;
class Template;
class Transform;
}  // namespace Scene

namespace UI {
class Button;
}

namespace Game {

class SceneObject_Ex {
public:
    // Makes parent hold needCount shown items: missing ones are instantiated from itemTemplate under parent
    // and shown; children beyond needCount are hidden; existing children are neither re-shown nor reordered.
    static void MakeItems(Scene::Transform& parent, const Scene::Template& itemTemplate, int needCount);
    static void MakeItems(Scene::GameObject& parent, const Scene::Template& itemTemplate, int needCount);
    // As above, the items copied from a row template object that a screen holds (Scene::Instantiate of
    // an object).
    static void MakeItems(Scene::Transform& parent, const Scene::GameObject& itemTemplate, int needCount);
};

// Shows or hides the part's object; a part the template does not have is skipped.
void SetShown(Scene::Component* part, bool shown);
void SetShown(const Scene::Ref<Scene::GameObject>& part, bool shown);
// Adds action to the button's clicks; a button the template does not have is skipped.
void BindClick(::UI::Button* button, std::function<void()> action);

}  // namespace Game
