#include "features/task/TaskTypes.h"

#include "features/task/ItemNoviceTask.h"
#include "features/task/TaskMarquee.h"
#include "features/task/UINoviceTask.h"
#include "game/ui/UITypes.h"

namespace Game {

void RegisterTaskTypes() {
    RegisterComponentOnce<ItemNoviceTask>("ItemNoviceTask");
    RegisterComponentOnce<TaskMarquee>("TaskMarquee");
    RegisterScreen<UINoviceTask>("UINoviceTask");
}

}  // namespace Game
