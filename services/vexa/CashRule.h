#pragma once

#include <string>
#include <vector>

namespace VexaNS {

// A currency's cash rule as configured.
struct CashRule {
    std::string name;                // "cost_total" or "rand_cost_total"
    std::vector<std::string> rules;  // one text per tier: "minAmount,randMin,randMax"
};

}  // namespace VexaNS
