#include "features/task/UINoviceTask.h"

#include "features/daily/DayButton.h"
#include "features/task/ItemNoviceTask.h"
#include "features/task/TaskMarquee.h"
#include "framework/event/IEvent.h"
#include "framework/widget/CompEx.h"
#include "framework/widget/XScaleButton.h"
#include "game/event/ETask.h"
#include "game/interfaces/ITask.h"
#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace Game {

void UINoviceTask::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_BtnClose", m_BtnClose);
    b.Field("m_BtnWithdraw", m_BtnWithdraw);
    b.Field("m_Day1Button", m_Day1Button);
    b.Field("m_Day2Button", m_Day2Button);
    b.Field("m_Day3Button", m_Day3Button);
    b.Field("m_Tasks1", m_Tasks1);
    b.Field("m_Tasks2", m_Tasks2);
    b.Field("m_Tasks3", m_Tasks3);
    b.Field("m_Marquee", m_Marquee);
    b.Field("m_TxtRewards", m_TxtRewards);
}

void UINoviceTask::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _task = services.TryResolve<ITask>();
    _event = services.TryResolve<Norvik::Extra::Event::IEvent>();
    _files = services.TryResolve<App::VirtualFileSystem>();
}

void UINoviceTask::DoAwake() {
    if (!_task) {
        Core::Log::Error(UIName() + ": no task service");
        return;
    }
    _entity = _task->GetTaskEntity();
    if (m_BtnWithdraw != nullptr) {
        m_BtnWithdraw->OnClick().AddListener([this] { OnWithdrawClick(); });
    }
    if (m_BtnClose != nullptr) {
        m_BtnClose->OnClick().AddListener([this] { OnCloseClick(); });
    }
    const std::array<DayButton*, 3> tabs = Tabs();
    for (int t = 0; t < 3; ++t) {
        if (tabs[t] != nullptr) {
            tabs[t]->OnClick().AddListener([this, t] { ShowTasks(t); });
        }
    }
    if (m_Marquee != nullptr) {
        m_Marquee->Init();
    }
    if (_event) {
        _taskSub = _event->Register<ETask>([this](const std::any& payload) { OnTaskHandler(payload); });
    }
    ShowButtons();
}

void UINoviceTask::ShowButtons() {
    const int d = _task->GetDayIndex() % 3;
    const std::array<bool, 3> enabled{true, d > 0, d == 2};
    const std::array<DayButton*, 3> tabs = Tabs();
    for (int t = 0; t < 3; ++t) {
        if (tabs[t] != nullptr) {
            tabs[t]->SetEnable(enabled[t]);
        }
    }
}

void UINoviceTask::DoStart() {
    if (!_task) {
        return;
    }
    ShowWithdraw();
    InitTasks();
}

void UINoviceTask::InitTasks() {
    if (!m_ItemTemplate && _files) {
        auto loaded = Scene::Assets::LoadTemplate(*_files, ItemTemplatePath);
        if (loaded.ok()) {
            m_ItemTemplate = *loaded;
        }
    }
    if (!m_ItemTemplate) {
        Core::Log::Error(UIName() + ": no task row template at " + ItemTemplatePath);
    }
    const int round = _entity ? _entity->Round : 0;
    const std::array<Scene::RectTransform*, 3> containers = Containers();
    for (int t = 0; t < 3 && m_ItemTemplate; ++t) {
        if (containers[t] == nullptr) {
            continue;
        }
        for (const cfg::Game::VexaTask& row : _task->GetTasks(t + round * 3)) {
            Scene::GameObject* item = Scene::Instantiate(m_ItemTemplate, containers[t]);
            if (item == nullptr) {
                continue;
            }
            item->SetActive(true);
            item->transform().SetLocalScale({1, 1, 1});
            item->transform().SetLocalPosition({0, 0, 0});
            if (auto* view = item->GetComponent<ItemNoviceTask>()) {
                view->Show(row, _task->GetRecordNum(row.Id()));
            }
        }
    }
    ShowTasks(_task->GetDayIndex() % 3);
}

void UINoviceTask::ShowTasks(int tab) {
    const std::array<Scene::RectTransform*, 3> containers = Containers();
    const std::array<DayButton*, 3> tabs = Tabs();
    for (int t = 0; t < 3; ++t) {
        if (containers[t] != nullptr) {
            containers[t]->gameObject().SetActive(t == tab);
        }
        if (tabs[t] != nullptr) {
            tabs[t]->SetCurrent(t == tab);
        }
    }
    if (m_TxtRewards != nullptr && _task) {
        m_TxtRewards->SetText(_task->GetRewardStr());
    }
}

void UINoviceTask::ShowWithdraw() {
    if (m_BtnWithdraw != nullptr && _task) {
        CompEx::SetEnable(*m_BtnWithdraw, _task->IsCashOutThisRound());
    }
}

void UINoviceTask::OnWithdrawClick() {
    if (_task && _entity && !_entity->GainReward) {
        _task->Redeem();
    }
}

void UINoviceTask::OnCloseClick() {
    Close();
}

void UINoviceTask::OnTaskHandler(const std::any&) {
    ShowWithdraw();
}

}  // namespace Game
