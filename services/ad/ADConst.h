#pragma once

namespace Norvik::SDK::AD {

// Named placements. The game's callers pass their own placement texts instead.
struct ADConst {
    static constexpr const char* AD_Shuffle = "ad_Shuffle";
    static constexpr const char* AD_Preview = "ad_Preview";
    static constexpr const char* Ad_Wildcard = "ad_wildcard";
    static constexpr const char* GAME_REVIVE = "game_revive";
    static constexpr const char* AdPlace_Inst = "AdPlace_Inst";
    static constexpr const char* GAME_OVER_INST = "gameover_inst";
};

}  // namespace Norvik::SDK::AD
