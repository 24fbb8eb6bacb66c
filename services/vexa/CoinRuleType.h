#pragma once

namespace VexaNS {

// Which coin rule produced a pop's value.
enum class CoinRuleType {
    Rand = 0,    // a random amount from the cash rule's range; counted in the random-cash counter too
    Fixed = 1,   // a configured fixed amount
    Unknow = 2,  // no rule (a failed decision)
};

// "Rand", "Fixed" or "Unknow".
inline const char* ToString(CoinRuleType type) {
    switch (type) {
        case CoinRuleType::Rand:
            return "Rand";
        case CoinRuleType::Fixed:
            return "Fixed";
        case CoinRuleType::Unknow:
            break;
    }
    return "Unknow";
}

}  // namespace VexaNS
