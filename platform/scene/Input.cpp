/*
 * Answers pointer queries from the input state of the current SceneManager and adds injected
 * events to that state's queue. Queries never look at the queue, so one made straight after an
 * injection still gives the old answer.
 */
#include "platform/scene/Input.h"

#include "platform/scene/SceneManagerImpl.h"

namespace Scene {

namespace {
// Looked up afresh on each call, because the state belongs to the manager and the pointer must not
// be kept beyond it.
InputState* State() {
    SceneManager* sm = SceneManager::Current();
    return sm != nullptr ? &sm->impl().input : nullptr;
}
// Without a manager the event is dropped, not saved for a later one.
void Push(PointerEvent::Kind kind, Core::Vector2 position) {
    if (InputState* s = State()) {
        s->queue.push_back({kind, position});
    }
}
}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const InputState* s = State();
    return button == 0 && s != nullptr && s->downThisFrame;
}

bool Input::GetMouseButton(int button) {
    const InputState* s = State();
    return button == 0 && s != nullptr && s->held;
}

bool Input::GetMouseButtonUp(int button) {
    const InputState* s = State();
    return button == 0 && s != nullptr && s->upThisFrame;
}

Core::Vector3 Input::mousePosition() {
    const InputState* s = State();
    return s != nullptr ? Core::Vector3{s->position.x, s->position.y, 0} : Core::Vector3{0, 0, 0};
}

int Input::touchCount() {
    const InputState* s = State();
    // Follows the held flag alone; the multi-touch switch does not change the count.
    return s != nullptr && s->held ? 1 : 0;
}

bool Input::multiTouchEnabled() {
    const InputState* s = State();
    return s != nullptr && s->multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (InputState* s = State()) {
        s->multiTouch = enabled;
    }
}

void Input::InjectPointerDown(Core::Vector2 screenPosition) {
    Push(PointerEvent::Kind::Down, screenPosition);
}
void Input::InjectPointerMove(Core::Vector2 screenPosition) {
    Push(PointerEvent::Kind::Move, screenPosition);
}
void Input::InjectPointerUp(Core::Vector2 screenPosition) {
    Push(PointerEvent::Kind::Up, screenPosition);
}

}  // namespace Scene
