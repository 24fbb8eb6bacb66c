#include "features/task/TaskSlider.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/UiTweens.h"

namespace Game {

void TaskSlider::Show(int target, int number) {
    const float r = target > 0 ? static_cast<float>(number) / static_cast<float>(target) : 1.f;
    if (::UI::Slider* s = slider.Get()) {
        _fill.Kill();
        if (r >= 1) {
            _fill = Tween::Value(*s, r, 0.1f);
        } else {
            s->SetValue(0);
        }
    }
    if (::UI::Image* done = Selected.Get()) {
        done->gameObject().SetActive(number >= target);
    }
}

void TaskSlider::UseChildren() {
    slider = gameObject().GetComponent<::UI::Slider>();
    if (Scene::Transform* done = transform().Find("Selected")) {
        Selected = done->gameObject().GetComponent<::UI::Image>();
    }
}

}  // namespace Game
