/*
 * Binds the string names of the fly gift's two components and its screen to their C++ classes.
 */
#include "features/flygift/FlyGiftTypes.h"

#include "features/flygift/FlyGiftComp.h"
#include "features/flygift/ItemFlyGiftBox.h"
#include "features/flygift/UIVexaFlyGift.h"
#include "game/ui/UITypes.h"

namespace Game {

void RegisterFlyGiftTypes() {
    RegisterComponentOnce<FlyGiftComp>("FlyGiftComp");
    RegisterComponentOnce<ItemFlyGiftBox>("ItemFlyGiftBox");
    RegisterScreen<UIVexaFlyGift>("UIVexaFlyGift");
}

}  // namespace Game
