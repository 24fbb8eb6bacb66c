#pragma once
// SpinComp: the spin game's entry button on the HUD bar. Its wheel turns once a second, for good, from
// 1.5 s after start; its badge follows the spin key of the red-point tree.
#include "features/VexaComp.h"
#include "game/interfaces/IRedPointComp.h"
#include "platform/tween/Handle.h"

namespace Game {

class SpinComp : public VexaComp, public IRedPointComp {
public:
    void Start() override;
    // A full turn of m_NormalAnimTrans in 1 s, looped, linked to the button's object.
    void PlayNormalAnim() override;
    void OnNumModifyAction(const RedPointNode& node) override;

private:
    Tween::Sequence _turn;
};

}  // namespace Game
