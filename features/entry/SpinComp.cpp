/*
 * Starts the wheel's endless turn on Start and switches the badge with each reported count.
 */
#include "features/entry/SpinComp.h"

#include "features/redpoint/RedPointNode.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"

namespace Game {

void SpinComp::Start() {
    PlayNormalAnim();
}

void SpinComp::PlayNormalAnim() {
    VexaComp::PlayNormalAnim();
    Scene::Transform* wheel = m_NormalAnimTrans.Get();
    if (wheel == nullptr) {
        return;
    }
    // Ends an earlier turn first, so a repeated call never leaves two sequences rotating one
    // wheel.
    _turn.Kill();
    _turn = Tween::NewSequence();
    // FastBeyond360 keeps the full -360 degrees, which would otherwise reduce to no turn; linear
    // easing hides the seam between loops.
    _turn.Insert(0, Tween::LocalRotate(*wheel, {0, 0, -360}, 1, Tween::RotateMode::FastBeyond360)
                        .SetEase(Tween::Ease::Linear));
    _turn.SetLoops(Tween::kInfiniteLoops, Tween::LoopType::Restart).SetLink(gameObject()).SetDelay(1.5f);
}

void SpinComp::OnNumModifyAction(const RedPointNode& node) {
    if (Scene::GameObject* badge = m_RedPoint.Get()) {
        badge->SetActive(node.PointNum > 0);
    }
}

}  // namespace Game
