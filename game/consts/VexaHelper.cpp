/*
 * Finds an item's condition value by a linear search over its conditions, matching the name
 * exactly, case included.
 */
#include "game/consts/VexaHelper.h"

namespace Game {

int32_t VexaHelper::GetConditionNumber(const VexaNS::VexaItem& item, const std::string& condition,
                                       int32_t defaultNum) {
    for (const VexaNS::VexaItemCondition& c : item.conditions) {
        if (c.name == condition) {
            return c.value;
        }
    }
    return defaultNum;
}

}  // namespace Game
