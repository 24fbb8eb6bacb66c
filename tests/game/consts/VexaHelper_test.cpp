/*
 * Checks that a lookup by condition name returns the value of the first match, or the caller's
 * default when nothing matches.
 */
#include <gtest/gtest.h>

#include "game/consts/VexaHelper.h"

namespace {

VexaNS::VexaItemCondition Condition(const char* name, int32_t value) {
    VexaNS::VexaItemCondition c;
    c.name = name;
    c.value = value;
    return c;
}

TEST(VexaHelper, TheFirstConditionOfTheNameElseTheDefault) {
    struct Case {
        std::vector<VexaNS::VexaItemCondition> conditions;
        int32_t expected;
    };
    // In the last case active_day is passed over and the 3 is returned; the later 9 is not
    // reached.
    const Case cases[] = {
        {{}, 0},
        {{Condition("active_day", 2)}, 0},
        {{Condition("active_day", 2), Condition("show_ad_number", 3), Condition("show_ad_number", 9)}, 3},
    };
    for (const Case& c : cases) {
        VexaNS::VexaItem item;
        item.conditions = c.conditions;
        EXPECT_EQ(Game::VexaHelper::GetConditionNumber(item, "show_ad_number", 0), c.expected);
    }
}

}  // namespace
