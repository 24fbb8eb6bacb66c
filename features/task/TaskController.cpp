#include "features/task/TaskController.h"

#include <stdexcept>

#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/persist/Record.h"
#include "framework/time/ExtraTime.h"
#include "game/config/IConfig.h"
#include "game/event/ETask.h"
#include "platform/app/Container.h"

namespace Game {

using Norvik::Extra::Utils::ExtraTime;

void TaskController::Inject(App::Container& services) {
    _config = services.Resolve<IConfig>();
    _entityStore = services.Resolve<Norvik::Extra::Persist::IEntity>();
    _event = services.Resolve<Norvik::Extra::Event::IEvent>();
}

Async::Task<> TaskController::Start() {
    CheckDay();
    co_return;
}

void TaskController::CheckDay() {
    if (!_entityStore || !_config || _config->Tables() == nullptr) {
        throw std::runtime_error("TaskController: the entity store and the loaded tables are needed");
    }
    _entity = _entityStore->Get<TaskEntity>();
    _tasks = &_config->Tables()->TbTask().DataList();

    TaskEntity& e = *_entity;
    const int64_t today = ExtraTime::ToZeroStamp(ExtraTime::GetLocalTimeStamp(), 0, true);
    if (e.DisappearTicks == 0) {
        e.GainReward = false;
        e.DisappearTicks = today + RoundSeconds;
    } else if (today >= e.DisappearTicks && e.Round <= 0) {
        // The second round opens once; a window that ends in it opens no third.
        e.GainReward = false;
        e.Round += 1;
        e.DisappearTicks = today + RoundSeconds;
    }
    // One check moves at most one task day, however long the player was away.
    if (today < e.DisappearTicks && e.LastTaskTicks != 0 && e.LastTaskTicks < today) {
        e.DayIndex += 1;
    }
    e.LastTaskTicks = today;
    Save();
    RaiseChanged();
}

void TaskController::AddTask(cfg::Game::TaskType type, int count) {
    if (!_entity || _tasks == nullptr) {
        return;
    }
    for (const cfg::Game::VexaTask& task : *_tasks) {
        if (task.DayNo() == _entity->DayIndex + 1 && task.Type() == type) {
            _entity->TaskRecord[task.Id()] += count;
            Save();
            RaiseChanged();
            return;
        }
    }
}

int TaskController::GetDayIndex() const {
    return _entity ? _entity->DayIndex : 0;
}

std::vector<cfg::Game::VexaTask> TaskController::GetTasks(int dayIndex) const {
    std::vector<cfg::Game::VexaTask> rows;
    if (_tasks != nullptr) {
        for (const cfg::Game::VexaTask& task : *_tasks) {
            if (task.DayNo() == dayIndex + 1) {
                rows.push_back(task);
            }
        }
    }
    return rows;
}

int TaskController::GetRecordNum(int taskID) const {
    if (!_entity) {
        return 0;
    }
    auto it = _entity->TaskRecord.find(taskID);
    return it == _entity->TaskRecord.end() ? 0 : it->second;
}

void TaskController::FillTask(int dayIndex) {
    for (const cfg::Game::VexaTask& task : GetTasks(dayIndex)) {
        AddTask(task.Type(), task.Target());
    }
}

void TaskController::NextDay() {
    CheckDay();
    RaiseChanged();
}

void TaskController::Save() {
    if (_entityStore && _entity) {
        _entityStore->Save(*_entity);
    }
}

void TaskController::RaiseChanged() {
    if (_event) {
        _event->Call<ETask>(std::any(ETask{}));
    }
}

}  // namespace Game

// The record's readers and writers, compiled once here for every user of the record.
template const Norvik::Extra::Persist::RecordType& Norvik::Extra::Persist::RecordTypeOf<Game::TaskEntity>();
