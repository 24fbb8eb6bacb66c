/*
 * Works out the wanted badge state from the count and compares it with the current one before
 * calling SetActive.
 */
#include "features/entry/LottoComp.h"

#include "features/redpoint/RedPointNode.h"
#include "platform/scene/GameObject.h"

namespace Game {

void LottoComp::OnNumModifyAction(const RedPointNode& node) {
    Scene::GameObject* badge = m_RedPoint.Get();
    const bool show = node.PointNum > 0;
    if (badge != nullptr && badge->activeSelf() != show) {
        badge->SetActive(show);
    }
}

}  // namespace Game
