/*
 * Finds an object's drag listener or adds one, so repeated calls share the same events.
 */
#include "platform/ui/DragListener.h"

#include "platform/scene/GameObject.h"

namespace UI {

DragListener& DragListener::Get(Scene::GameObject& object) {
    if (auto* listener = object.GetComponent<DragListener>()) {
        return *listener;
    }
    return *object.AddComponent<DragListener>();
}

}  // namespace UI
