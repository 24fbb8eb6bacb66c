#pragma once

namespace VexaNS {

// The redeem SDK's status for the run.
enum class VexaStatus {
    NOT_INIT = 0,    // Init was not called yet
    INITING = 1,     // the configuration is loading
    VEXA_OPEN = 2,   // a passing configuration was applied: pops, items and submissions work
    VEXA_CLOSE = 3,  // the load failed or did not pass; stays so for the run
};

}  // namespace VexaNS
