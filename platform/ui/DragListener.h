#pragma once
// DragListener: hands the drag gestures on its object to listeners, for a screen that reacts to a swipe
// over a plain graphic. Get() adds one to an object that has none. The pointer dispatcher sends it the
// drag of any press on its object or below (a drag begins once the pointer moved the threshold).

#include "platform/scene/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerEvents.h"

namespace Scene {
class GameObject;
}

namespace UI {

class DragListener : public Scene::Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    // The listener on object, added when there is none.
    static DragListener& Get(Scene::GameObject& object);

    Event<PointerEventData&>& onBeginDrag() { return beginDrag_; }
    Event<PointerEventData&>& onDrag() { return drag_; }
    Event<PointerEventData&>& onEndDrag() { return endDrag_; }

    void OnBeginDrag(PointerEventData& eventData) override { beginDrag_.Invoke(eventData); }
    void OnDrag(PointerEventData& eventData) override { drag_.Invoke(eventData); }
    void OnEndDrag(PointerEventData& eventData) override { endDrag_.Invoke(eventData); }

private:
    Event<PointerEventData&> beginDrag_;
    Event<PointerEventData&> drag_;
    Event<PointerEventData&> endDrag_;
};

}  // namespace UI
