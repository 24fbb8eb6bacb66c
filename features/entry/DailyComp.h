#pragma once
// DailyComp: the daily sign-in's entry button on the HUD bar; its badge follows the daily key of the
// red-point tree (the redeem controller sets it to the online rewards that can be claimed).
#include "features/VexaComp.h"
#include "game/interfaces/IRedPointComp.h"

namespace Game {

class DailyComp : public VexaComp, public IRedPointComp {
public:
    // Logs "DailyComp -> OnNumModifyAction <count>", then shows the badge for a positive count.
    void OnNumModifyAction(const RedPointNode& node) override;
};

}  // namespace Game
