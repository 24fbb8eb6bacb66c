#pragma once
// Where the pop rules draw their chances and read the time: injected so a test (or a replay) decides.

#include <cstdint>
#include <functional>

#include "platform/core/Random.h"

namespace VexaNS {

struct RuleSources {
    // The rate draws and the random amounts. Not owned; must outlive the rules that use it. nullptr:
    // Core::Randoms::Rules(), taken at each draw.
    Core::IRandom* random = nullptr;
    // The device's clock in UTC seconds, for the cool-down. Empty: the system clock.
    std::function<int64_t()> utcNow;
};

}  // namespace VexaNS
