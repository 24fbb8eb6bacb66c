#pragma once

#include <string>

#include "services/vexa/PickCondition.h"

namespace VexaNS {

// One pop rule as configured. Its numbers stay texts until the SDK opens and reads them.
// A JSON null where a text is allowed reads as the empty text.
struct PopRule {
    std::string name;  // the pacing kind: "event_with_rate", "event_with_interval", "event_with_cooldown"
    PickCondition pickCondition = PickCondition::ad;
    std::string param;         // the pacing kind's whole-number parameter
    std::string eventName;     // the cash event the rule answers ("LevelPP"); empty when absent
    std::string coinRuleName;  // "fixed_coin", "rand_coin" or empty
    std::string coinNum;       // the amount of a fixed coin rule; empty when absent
};

}  // namespace VexaNS
