#pragma once
// TaskController: the novice tasks. Two rounds of three task days each; a day check at start (and at the
// test day change) moves the task day and the round on; progress is counted per task row and saved at
// once, and every change is raised as ETask. Main thread only.

#include <memory>
#include <vector>

#include "game/interfaces/ITask.h"
#include "game/interfaces/ITest.h"

namespace App {
class Container;
}
namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::UI {
class IUI;
}
namespace VexaNS {
struct VexaItem;
}

namespace Game {

class IConfig;

class TaskController final : public ITask, public ITest {
public:
    static constexpr int64_t RoundSeconds = 259200;  // three days

    TaskController() = default;

    // Service fields: IConfig, IEntity, IEvent, IUI.
    void Inject(App::Container& services);

    void Awake() override {}
    // The day check; completes at once. Needs the configuration's tables.
    Async::Task<> Start() override;

    std::shared_ptr<TaskEntity> GetTaskEntity() const override { return _entity; }
    void AddTask(cfg::Game::TaskType type, int count) override;
    std::vector<cfg::Game::VexaTask> GetTasks(int dayIndex) const override;
    bool CanRedeem() const override;
    // Opens "UIVexaPPCashout" by name; nothing without the UI service.
    void Redeem() override;
    int GetDayIndex() const override;
    int GetRecordNum(int taskID) const override;
    void FillTask(int dayIndex) override;
    std::string GetRewardStr() const override;
    bool IsCashOutThisRound() const override;
    bool TaskDisappear() const override;
    void RedeemSuccess() override;
    // ITest: the day check, then ETask once more.
    void NextDay() override;

private:
    void CheckDay();
    bool AllDaysReached() const;
    const VexaNS::VexaItem& RoundItem() const;
    void Save();
    void RaiseChanged();

    std::shared_ptr<IConfig> _config;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entityStore;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    std::shared_ptr<TaskEntity> _entity;
    const std::vector<cfg::Game::VexaTask>* _tasks = nullptr;
};

}  // namespace Game
