#pragma once
// LottoComp: the lottery's entry button on the HUD bar; its badge follows the lottery key of the
// red-point tree and is touched only when its state changes.
#include "features/VexaComp.h"
#include "game/interfaces/IRedPointComp.h"

namespace Game {

class LottoComp : public VexaComp, public IRedPointComp {
public:
    void OnNumModifyAction(const RedPointNode& node) override;
};

}  // namespace Game
