/*
 * Registers the day cell, the tab button and the screen under the class names that templates and
 * callers use.
 */
#include "features/daily/DailyTypes.h"

#include "features/daily/DayButton.h"
#include "features/daily/ItemSign.h"
#include "features/daily/UIVexaDaily.h"
#include "game/ui/UITypes.h"

namespace Game {

void RegisterDailyTypes() {
    RegisterComponentOnce<ItemSign>("ItemSign");
    RegisterComponentOnce<DayButton>("DayButton");
    RegisterScreen<UIVexaDaily>("UIVexaDaily");
}

}  // namespace Game
