#pragma once
// ITask: the novice tasks: two rounds of three task days, progress per task row, raised as ETask on every
// change. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "game/controller/IController.h"
#include "game/data/TaskEntity.h"
#include "game/data/TaskType.h"
#include "game/data/VexaTask.h"

namespace Game {

class ITask : public IController {
public:
    // The record of the last day check; nullptr before the start.
    virtual std::shared_ptr<TaskEntity> GetTaskEntity() const = 0;
    // Adds count to the progress of the current day's task of that type (the first such row of the task
    // table); nothing when the day has none. Saves the task record and raises ETask.
    virtual void AddTask(cfg::Game::TaskType type, int count) = 0;
    // Rows of that zero-based task day, in table order; a new list on each call.
    virtual std::vector<cfg::Game::VexaTask> GetTasks(int dayIndex) const = 0;
    // Every task of the round's three days reached, and the round's reward not yet taken.
    virtual bool CanRedeem() const = 0;
    // Opens the PayPal cash-out screen with the round's reward item.
    virtual void Redeem() = 0;
    // The zero-based task day.
    virtual int GetDayIndex() const = 0;
    // Progress of that task row; 0 when it has none.
    virtual int GetRecordNum(int taskID) const = 0;
    // AddTask with each task's target for that day (credited to today's rows of the same type).
    virtual void FillTask(int dayIndex) = 0;
    // "$1000" in the first round, "$5000" in the second.
    virtual std::string GetRewardStr() const = 0;
    // Every task of the round reached and the round's reward item not yet ordered in the shop record.
    virtual bool IsCashOutThisRound() const = 0;
    // The round's window has passed, or its reward was taken and its order is gone.
    virtual bool TaskDisappear() const = 0;
    // The round's reward was cashed out: saved and raised as ETask.
    virtual void RedeemSuccess() = 0;
};

}  // namespace Game
