#pragma once
// ITask: the novice tasks: progress per task of the current task day, raised as ETask on every change.

#include "game/controller/IController.h"
#include "game/data/TaskType.h"

namespace Game {

class ITask : public IController {
public:
    // Adds count to the progress of the current day's task of that type (the first such row of the task
    // table); nothing when the day has none. Saves the task record and raises ETask.
    virtual void AddTask(cfg::Game::TaskType type, int count) = 0;
    // The zero-based task day.
    virtual int GetDayIndex() const = 0;
    // AddTask with each task's target for that day.
    virtual void FillTask(int dayIndex) = 0;
};

}  // namespace Game
