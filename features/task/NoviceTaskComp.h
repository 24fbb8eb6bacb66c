#pragma once
// NoviceTaskComp: the novice task widget of the HUD bar: one progress slider per task of the current
// task day, the day label "Day1".."Day3" and the round's reward. It follows ETask. The sliders are made
// only at start, so after a day change during play the widget keeps the start day's number of sliders.
// The widget has no badge. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Event.h"
#include "platform/ui/Text.h"

namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::Extra::Persist {
class IEntity;
}

namespace Game {

class ITask;
class TaskSlider;
struct TaskEntity;

class NoviceTaskComp : public Scene::Component {
public:
    Scene::Ref<Scene::GameObject> SliderTemplate;  // an inactive object with a Slider and its "Selected" mark
    Scene::Ref<::UI::Button> Button;
    Scene::Ref<Scene::Transform> ProgContent;
    Scene::Ref<::UI::Text> TxtDay;
    Scene::Ref<::UI::Text> TxtNum;
    Scene::Ref<::UI::Text> TxtNumOutline;

    void Awake() override;
    void Start() override;

    // On Button's click; without a button AddListener returns 0 and the others do nothing.
    ::UI::ListenerId AddListener(std::function<void()> action);
    void RemoveListener(::UI::ListenerId action);
    void RemoveAllListeners();
    void ChangeState(bool show);
    void ChangeRedPoint(bool show) { (void)show; }

    // Makes one slider per task of that day under ProgContent, in place of the ones there.
    void ShowProg(int dayIndex);
    // The day label; the sliders' progress only while the widget is active.
    void RefreshProg(int dayIndex);
    // The round's reward: 1000 in the first round, 5000 in the second, as inline sprites.
    void ShowTaskRedPoint();
    // "<sprite=d>" for each decimal digit of score.
    static std::string ConvertSpriteNum(int score);

    const std::vector<TaskSlider*>& Sliders() const { return _sliders; }

    // The children "SliderTemplate", "ProgContent", "TxtDay", "TxtNum", "TxtNumOutline" (Texts) and the
    // object's own Button.
    void UseChildren();

private:
    void OnTaskHandler();

    std::shared_ptr<ITask> _task;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entityService;
    std::shared_ptr<TaskEntity> _entity;
    Core::Subscription _taskSub;
    std::vector<TaskSlider*> _sliders;
};

}  // namespace Game
