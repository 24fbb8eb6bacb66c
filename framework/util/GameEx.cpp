/*
 * Formats amounts, sets button titles and runs the panel scale tween, whose end the caller can
 * await.
 */
#include "framework/util/GameEx.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace Game {

// sign decides only whether the prefix is added, whatever the sign of amount.
std::string GameEx::FormatCash(float amount, bool sign, const std::string& defaultPrefix) {
    return (sign ? defaultPrefix : std::string()) + Core::ToString(amount, "N2");
}

std::string GameEx::FormatNormalCash(float value) {
    return Core::ToString(value, "N0");
}

Async::Task<> GameEx::DoPanelContentScaleTween(Scene::Transform& conent, bool isShow, float /*delay*/,
                                               float duration) {
    if (isShow) {
        // Set at once so the panel grows from half size whatever its scale was; hiding starts from
        // the current scale.
        conent.SetLocalScale({0.5f, 0.5f, 0.5f});
        return Tween::Scale(conent, Core::Vector3::one(), duration)
            .SetEase(Tween::Ease::OutBack)
            .AwaitForCompletion(conent.DestroyToken());
    }
    return Tween::Scale(conent, Core::Vector3::zero(), duration)
        .SetEase(Tween::Ease::Linear)
        .AwaitForCompletion(conent.DestroyToken());
}

void GameEx::SetTitle_TM(Scene::Transform& btn, const std::string& title) {
    Scene::Transform* child = btn.FindChildByName("title");
    UI::Text* text = child != nullptr ? child->gameObject().GetComponent<UI::Text>() : nullptr;
    // True both when the child is missing and when it has no UI::Text; the title is then dropped.
    if (text == nullptr) {
        Core::Log::Error(btn.gameObject().name() + " 不存在名为 title 的子物体");
        return;
    }
    text->SetText(title);
}

}  // namespace Game
