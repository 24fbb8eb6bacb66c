/*
 * Shows the icon of a redeemed prize in a popup that closes on a background click. Inject must run
 * before DoAwake, which takes the sprite atlas from the injected service. The open message then
 * brings the prize, and ShowImage looks up its icon.
 */
#include "minigames/spin/UISpinRedeemReward.h"

#include "game/config/IConfig.h"
#include "game/data/RedeemGiftConfig.h"
#include "game/data/Tables.h"
#include "game/view/IAtlas.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SpriteAtlas.h"
#include "platform/ui/PageKit.h"

namespace Game {

void UISpinRedeemReward::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_icon", m_icon);
    b.Field("m_Background", m_Background);
}

void UISpinRedeemReward::Inject(App::Container& services) {
    _atlas = services.TryResolve<IAtlas>();
    _config = services.TryResolve<IConfig>();
}

void UISpinRedeemReward::DoAwake() {
    if (_atlas) {
        _spriteAtlas = _atlas->RedeemGiftAtlas();
    }
    if (m_Background != nullptr) {
        m_Background->onClick().AddListener([this] { Close(); });
    }
}

void UISpinRedeemReward::OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) {
    CUIBehaviour::OnMessage(msgName, msgParams);
    // Other messages, and an open message with too few parameters, leave the current prize and
    // icon unchanged.
    if (msgName != ::UI::kOpenMessage || msgParams.size() < 2) {
        return;
    }
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: the sender must pass a pointer to const and an int32_t, or the item becomes null and
    // the count 0.
    const auto* item = std::any_cast<const cfg::Game::RedeemGiftConfig*>(&msgParams[0]);
    const auto* count = std::any_cast<int32_t>(&msgParams[1]);
    _item = item != nullptr ? *item : nullptr;
    _count = count != nullptr ? *count : 0;
    ShowImage();
}

void UISpinRedeemReward::ShowImage() {
    if (m_icon == nullptr) {
        return;
    }
    std::shared_ptr<const Scene::Sprite> sprite;
    const cfg::Game::RedeemGiftConfig* row = nullptr;
    if (_item != nullptr && _config && _config->Tables() != nullptr) {
        // The row is read again from the tables by id, so without tables there is no icon even
        // when an item was passed.
        row = _config->Tables()->TbRedeemGift().GetOrDefault(_item->Id());
    }
    if (row != nullptr && _spriteAtlas) {
        sprite = _spriteAtlas->GetSprite(row->Icon());
    }
    if (!sprite) {
        Core::Log::Warning(UIName() + ": no prize icon to show");
    }
    m_icon->SetSprite(sprite);
    // Hides the image when no sprite was found, and shows it again when a later message brings
    // one.
    m_icon->gameObject().SetActive(sprite != nullptr);
    if (sprite) {
        m_icon->SetNativeSize();
    }
}

}  // namespace Game
