#pragma once
// TaskController: the novice tasks. Two rounds of three task days each; a day check at start (and at the
// test day change) moves the task day and the round on; progress is counted per task row and saved at
// once, and every change is raised as ETask. Main thread only.

#include <memory>
#include <vector>

#include "features/task/TaskEntity.h"
#include "game/data/VexaTask.h"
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

namespace Game {

class IConfig;

class TaskController final : public ITask, public ITest {
public:
    static constexpr int64_t RoundSeconds = 259200;  // three days

    TaskController() = default;

    // Service fields: IConfig, IEntity, IEvent.
    void Inject(App::Container& services);

    void Awake() override {}
    // The day check; completes at once. Needs the configuration's tables.
    Async::Task<> Start() override;

    void AddTask(cfg::Game::TaskType type, int count) override;
    int GetDayIndex() const override;
    void FillTask(int dayIndex) override;
    // ITest: the day check, then ETask once more.
    void NextDay() override;

    std::shared_ptr<TaskEntity> GetTaskEntity() const { return _entity; }
    // Rows of that zero-based task day, in table order.
    std::vector<cfg::Game::VexaTask> GetTasks(int dayIndex) const;
    int GetRecordNum(int taskID) const;

private:
    void CheckDay();
    void Save();
    void RaiseChanged();

    std::shared_ptr<IConfig> _config;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entityStore;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<TaskEntity> _entity;
    const std::vector<cfg::Game::VexaTask>* _tasks = nullptr;
};

}  // namespace Game
