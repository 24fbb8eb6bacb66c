#pragma once
// UINoviceTask: the novice tasks of the current round's three days under three day tabs, the round's
// reward amount and the withdraw button that opens the cash-out of the round's reward item. A modal
// screen opened without arguments. Rows are built once at start; on ETask only the withdraw button's
// state follows.
#include <array>
#include <memory>
#include <string>

#include "game/data/TaskEntity.h"
#include "game/ui/UIBaseModel.h"
#include "platform/core/Subscription.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Text.h"

namespace App {
class VirtualFileSystem;
}
namespace Norvik::Extra::Event {
class IEvent;
}
namespace Scene {
class Template;
}

namespace Game {

class DayButton;
class ITask;
class TaskMarquee;
class XScaleButton;

class UINoviceTask : public UI::UIBaseModel {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UINoviceTask.prefab";
    // The task row's template.
    static constexpr const char* ItemTemplatePath = "Assets/Asset/Prefabs/UI/Items/ItemNoviceTask.prefab";

    XScaleButton* m_BtnClose = nullptr;
    XScaleButton* m_BtnWithdraw = nullptr;
    DayButton* m_Day1Button = nullptr;
    DayButton* m_Day2Button = nullptr;
    DayButton* m_Day3Button = nullptr;
    Scene::RectTransform* m_Tasks1 = nullptr;
    Scene::RectTransform* m_Tasks2 = nullptr;
    Scene::RectTransform* m_Tasks3 = nullptr;
    TaskMarquee* m_Marquee = nullptr;
    ::UI::Text* m_TxtRewards = nullptr;

    std::string UIName() const override { return "UINoviceTask"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;

    void OnWithdrawClick();
    void OnCloseClick();
    void OnDay1Click() { ShowTasks(0); }
    void OnDay2Click() { ShowTasks(1); }
    void OnDay3Click() { ShowTasks(2); }
    void OnTaskHandler(const std::any& payload);
    void ShowButtons();
    void ShowTasks(int tab);
    void InitTasks();

private:
    std::array<DayButton*, 3> Tabs() const { return {m_Day1Button, m_Day2Button, m_Day3Button}; }
    std::array<Scene::RectTransform*, 3> Containers() const { return {m_Tasks1, m_Tasks2, m_Tasks3}; }
    void ShowWithdraw();

    std::shared_ptr<ITask> _task;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<App::VirtualFileSystem> _files;
    std::shared_ptr<const Scene::Template> m_ItemTemplate;
    std::shared_ptr<TaskEntity> _entity;
    Core::Subscription _taskSub;
};

}  // namespace Game
