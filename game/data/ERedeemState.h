#pragma once

namespace Game {

// The state of a redeem order, derived from its stamps (RedeemData::GetRedeemState) and never stored.
enum class ERedeemState {
    ENormal = 0,       // no stamp set
    EAdCondi = 1,      // waiting for the item's rewarded ads before its ad window closes
    EActiveOrder = 2,  // under review until its countdown ends, or until enough further ads finish it
    EWaitDes = 3,      // finished; listed until its disappear stamp passes
};

}  // namespace Game
