#pragma once
// TaskSlider: one task's progress on the HUD task widget. It shows no partial progress: the bar stays
// empty until the task is reached, then fills; the done mark shows from the target on.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/tween/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace Game {

class TaskSlider : public Scene::Component {
public:
    Scene::Ref<::UI::Slider> slider;
    Scene::Ref<::UI::Image> Selected;

    // A target of 0 or less counts as reached.
    void Show(int target, int number);

    // The object's own Slider, and the Image of its child "Selected".
    void UseChildren();

private:
    Tween::Tweener _fill;
};

}  // namespace Game
