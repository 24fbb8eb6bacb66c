#pragma once

namespace VexaNS {

// How a cash pop is offered.
enum class PickCondition {
    ad = 0,          // a panel paid after a rewarded ad
    direct = 1,      // a panel with a free claim
    doubleRule = 2,  // a panel whose pay is doubled when collected (configuration text "double")
    nopop = 3,       // credited at once, without a panel
};

}  // namespace VexaNS
