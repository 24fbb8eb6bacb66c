/*
 * Applies the drum's push from a separate wall piece. Awake finds the drum among the parents, and
 * the callbacks aim bodies at that drum, not at this piece, with the drum's own speed limits.
 * Without a drum, contacts do nothing.
 */
#include "minigames/lotto/machine/LottoBot.h"

#include "minigames/lotto/machine/LottoPhyCircle.h"
#include "platform/scene/GameObject.h"

namespace Game::Lotto {

void LottoBot::Awake() {
    if (auto* circle = gameObject().GetComponentInParent<LottoPhyCircle>(true)) {
        _circle = &circle->transform();
    }
}

void LottoBot::OnCollisionEnter2D(const Physics::Collision2D& c) {
    if (_circle) {
        DrumPush(c, *_circle, 1.f, 5.f);
    }
}

void LottoBot::OnCollisionStay2D(const Physics::Collision2D& c) {
    if (_circle) {
        DrumPush(c, *_circle, 5.f, 10.f);
    }
}

void LottoBot::OnCollisionExit2D(const Physics::Collision2D& c) {
    if (_circle) {
        DrumPush(c, *_circle, 5.f, 10.f);
    }
}

}  // namespace Game::Lotto
