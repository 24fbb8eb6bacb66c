#include "features/task/TaskController.h"

#include <algorithm>
#include <stdexcept>

#include "framework/event/IEvent.h"
#include "framework/persist/IEntity.h"
#include "framework/persist/Record.h"
#include "framework/time/ExtraTime.h"
#include "framework/ui/IUI.h"
#include "game/config/IConfig.h"
#include "game/consts/GameConst.h"
#include "game/data/ShopEntity.h"
#include "game/event/ETask.h"
#include "game/ui/UITypes.h"
#include "platform/app/Container.h"

namespace Game {

using Norvik::Extra::Utils::ExtraTime;

void TaskController::Inject(App::Container& services) {
    _config = services.Resolve<IConfig>();
    _entityStore = services.Resolve<Norvik::Extra::Persist::IEntity>();
    _event = services.Resolve<Norvik::Extra::Event::IEvent>();
    _ui = services.Resolve<Norvik::Extra::UI::IUI>();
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
        // The second round opens once; a window that ends in it opens no third. Its first task day is at
        // least the round's own first day, so a short first round cannot leave it on the first round's rows.
        e.GainReward = false;
        e.Round += 1;
        e.DisappearTicks = today + RoundSeconds;
        e.DayIndex = std::max(e.DayIndex + 1, 3);
    } else if (today < e.DisappearTicks && e.LastTaskTicks != 0 && e.LastTaskTicks < today) {
        // One check moves at most one task day, however long the player was away.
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

bool TaskController::AllDaysReached() const {
    if (!_entity) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (const cfg::Game::VexaTask& task : GetTasks(i + _entity->Round * 3)) {
            if (GetRecordNum(task.Id()) < task.Target() || !_entity->TaskRecord.contains(task.Id())) {
                return false;
            }
        }
    }
    return true;
}

const VexaNS::VexaItem& TaskController::RoundItem() const {
    return _entity && _entity->Round >= 1 ? GameConst::VexaItem_TaskReward5000 : GameConst::VexaItem_TaskReward1000;
}

bool TaskController::CanRedeem() const {
    return AllDaysReached() && !_entity->GainReward;
}

void TaskController::Redeem() {
    if (!_ui) {
        return;
    }
    // The cash-out screen belongs to the cash-out subsystem: opened by its registered name.
    const std::string name = "UIVexaPPCashout";
    _ui->OpenUI(name, CreateScreen(name), Norvik::Extra::UI::Args{RoundItem()});
}

std::string TaskController::GetRewardStr() const {
    return _entity && _entity->Round >= 1 ? "$5000" : "$1000";
}

bool TaskController::IsCashOutThisRound() const {
    if (!AllDaysReached() || !_entityStore) {
        return false;
    }
    const VexaNS::VexaItem& item = RoundItem();
    return !_entityStore->Get<ShopEntity>()->IsRedeem(item.currency, item.name);
}

bool TaskController::TaskDisappear() const {
    if (!_entity) {
        return true;
    }
    if (ExtraTime::GetLocalTimeStamp() >= _entity->DisappearTicks) {
        return true;
    }
    return !IsCashOutThisRound() && _entity->GainReward;
}

void TaskController::RedeemSuccess() {
    if (!_entity) {
        return;
    }
    _entity->GainReward = true;
    Save();
    RaiseChanged();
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
