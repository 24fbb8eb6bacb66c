#pragma once

namespace Game {

// Registers "FlyGiftComp", "ItemFlyGiftBox" and the screen "UIVexaFlyGift". Idempotent.
void RegisterFlyGiftTypes();

}  // namespace Game
