#pragma once
// Pointer event data and the handler interfaces a component implements to receive pointer events from
// the PointerDispatcher. A component receives an event when it is enabled and its object active; every
// such component of the receiving object gets it, in add order.

#include "platform/core/Math.h"

namespace Scene {
class Camera;
class GameObject;
}  // namespace Scene

namespace UI {

// One pointer's state, passed to handlers. The object pointers are valid for the call only.
struct PointerEventData {
    Core::Vector2 position{0, 0};                        // current screen position, pixels
    Core::Vector2 pressPosition{0, 0};                   // where the press began
    Core::Vector2 delta{0, 0};                           // movement since the previous event
    Scene::GameObject* pointerCurrentRaycast = nullptr;  // the topmost graphic's object under the pointer
    Scene::GameObject* rawPointerPress = nullptr;        // the object hit at the press
    Scene::GameObject* pointerPress = nullptr;           // the object that took the press (down or click)
    Scene::GameObject* pointerDrag = nullptr;            // the object that takes drag events
    Scene::GameObject* pointerEnter = nullptr;           // the object the pointer is over
    const Scene::Camera* pressEventCamera = nullptr;     // camera of the pressed canvas (nullptr: overlay)
    bool eligibleForClick = false;
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};

class IPointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;

protected:
    ~IPointerExitHandler() = default;
};

class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

class IBeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;

protected:
    ~IBeginDragHandler() = default;
};

class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

class IEndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;

protected:
    ~IEndDragHandler() = default;
};

}  // namespace UI
