/*
 * Shows the progress of the day's tasks as a row of sliders and keeps it current. Awake finds the
 * services and subscribes to the task event, Start builds the sliders and fills them, and each
 * later event only refreshes the existing ones. Without the task service the widget stays as it
 * was laid out.
 */
#include "features/task/NoviceTaskComp.h"

#include <algorithm>

#include "features/task/TaskSlider.h"
#include "framework/event/IEvent.h"
#include "framework/extra/Services.h"
#include "framework/persist/IEntity.h"
#include "framework/util/UIGraphicExtends.h"
#include "game/data/TaskEntity.h"
#include "game/event/ETask.h"
#include "game/interfaces/ITask.h"
#include "platform/core/Format.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace Game {

void NoviceTaskComp::UseChildren() {
    auto text = [this](const char* path) -> ::UI::Text* {
        Scene::Transform* t = transform().Find(path);
        // A missing child or component gives null, and the methods that use these references check
        // for it.
        return t != nullptr ? t->gameObject().GetComponent<::UI::Text>() : nullptr;
    };
    if (Scene::Transform* source = transform().Find("SliderTemplate")) {
        SliderTemplate = &source->gameObject();
    }
    Button = gameObject().GetComponent<::UI::Button>();
    ProgContent = transform().Find("ProgContent");
    TxtDay = text("TxtDay");
    TxtNum = text("TxtNum");
    TxtNumOutline = text("TxtNumOutline");
}

void NoviceTaskComp::Awake() {
    using Norvik::Extra::Services;
    _task = Services::Find<ITask>();
    _event = Services::Find<Norvik::Extra::Event::IEvent>();
    _entityService = Services::Find<Norvik::Extra::Persist::IEntity>();
    if (_event) {
        // The event's payload is ignored, as the handler reads everything again from the task
        // service.
        _taskSub = _event->Register<ETask>([this](const std::any&) { OnTaskHandler(); });
    }
}

void NoviceTaskComp::Start() {
    _entity = _entityService ? _entityService->Get<TaskEntity>() : nullptr;
    if (!_task) {
        return;
    }
    const int d = _task->GetDayIndex();
    // The order matters: RefreshProg fills the sliders that ShowProg makes, and it leaves them
    // untouched on an inactive object, so hiding the widget comes last.
    ShowProg(d);
    RefreshProg(d);
    ShowTaskRedPoint();
    gameObject().SetActive(!_task->TaskDisappear());
}

::UI::ListenerId NoviceTaskComp::AddListener(std::function<void()> action) {
    ::UI::Button* b = Button.Get();
    return b != nullptr ? b->onClick().AddListener(std::move(action)) : 0;
}

void NoviceTaskComp::RemoveListener(::UI::ListenerId action) {
    if (::UI::Button* b = Button.Get()) {
        b->onClick().RemoveListener(action);
    }
}

void NoviceTaskComp::RemoveAllListeners() {
    if (::UI::Button* b = Button.Get()) {
        b->onClick().RemoveAllListeners();
    }
}

void NoviceTaskComp::ChangeState(bool show) {
    gameObject().SetActive(show);
}

void NoviceTaskComp::ShowProg(int dayIndex) {
    // The raw pointers are dropped before their objects are destroyed below, and also when the
    // method returns early.
    _sliders.clear();
    Scene::Transform* content = ProgContent.Get();
    Scene::GameObject* source = SliderTemplate.Get();
    if (content == nullptr || !_task) {
        return;
    }
    // Walks backwards so that the indexes still to visit hold even if a child leaves the list at
    // once.
    for (int i = content->childCount() - 1; i >= 0; --i) {
        Scene::GameObject::Destroy(&content->GetChild(i)->gameObject());
    }
    if (source == nullptr) {
        return;
    }
    for (size_t i = 0; i < _task->GetTasks(dayIndex).size(); ++i) {
        Scene::GameObject* made = Scene::Instantiate(*source, content);
        if (made == nullptr) {
            continue;
        }
        made->transform().SetLocalScale({1, 1, 1});
        made->transform().SetLocalPosition({0, 0, 0});
        auto* view = made->AddComponent<TaskSlider>();
        view->UseChildren();
        made->SetActive(true);
        _sliders.push_back(view);
    }
}

void NoviceTaskComp::RefreshProg(int dayIndex) {
    if (::UI::Text* day = TxtDay.Get()) {
        // The label repeats every three days: index 0 gives Day1, 2 gives Day3 and 3 gives Day1
        // again.
        day->SetText(Core::Format("Day{0}", dayIndex % 3 + 1));
    }
    if (!_task || !gameObject().activeSelf()) {
        return;
    }
    const std::vector<cfg::Game::VexaTask> rows = _task->GetTasks(dayIndex);
    // Sliders and tasks can differ in number, for example after a day change, so only the pairs
    // present in both are updated.
    const size_t n = std::min(_sliders.size(), rows.size());
    for (size_t i = 0; i < n; ++i) {
        _sliders[i]->Show(rows[i].Target(), _task->GetRecordNum(rows[i].Id()));
    }
}

std::string NoviceTaskComp::ConvertSpriteNum(int score) { return UIGraphicExtends::ToSpriteNum(score, false); }

void NoviceTaskComp::ShowTaskRedPoint() {
    // A missing entity counts as round 0 and shows 1000.
    const std::string text = UIGraphicExtends::ToSpriteNum(_entity && _entity->Round != 0 ? 5000 : 1000, true);
    for (::UI::Text* t : {TxtNum.Get(), TxtNumOutline.Get()}) {
        if (t != nullptr) {
            t->SetText(text);
        }
    }
}

void NoviceTaskComp::OnTaskHandler() {
    if (!_task) {
        return;
    }
    RefreshProg(_task->GetDayIndex());
    ShowTaskRedPoint();
}

}  // namespace Game
