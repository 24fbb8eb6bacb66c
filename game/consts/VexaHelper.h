#pragma once

#include <cstdint>
#include <string>

#include "services/vexa/VexaItem.h"

namespace Game {

class VexaHelper {
public:
    // The value of the item's first condition named condition, else defaultNum. The item is not changed.
    static int32_t GetConditionNumber(const VexaNS::VexaItem& item, const std::string& condition,
                                      int32_t defaultNum);
};

}  // namespace Game
