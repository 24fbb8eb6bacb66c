/*
 * Fills a scroll list with one row per gift in the table, ordered by its sort value, adding a
 * single row per frame. The gift atlas is fetched before the building task starts, because each
 * row takes its background and icon from it. Each row is given its prize and its first texts here,
 * and looks after its own claims from then on.
 */
#include "cashout/scatter/UIVEXARedeemGift.h"

#include <algorithm>

#include "cashout/scatter/RedeemGiftItem.h"
#include "game/config/IConfig.h"
#include "game/data/Tables.h"
#include "game/view/IAtlas.h"
#include "platform/app/Container.h"
#include "platform/async/Delay.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SpriteAtlas.h"
#include "platform/scene/Template.h"
#include "services/fx/IFX.h"

namespace Game {

std::string UIVEXARedeemGift::TitleBgName(int index) {
    // Backgrounds repeat in threes: indexes 0, 1 and 2 give suffixes 1, 2 and 3, and index 3 gives
    // 1 again.
    return Core::Format("scatter_redeem_title_bg{0}", index % 3 + 1);
}

void UIVEXARedeemGift::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_BtnReturn", m_BtnReturn);
    b.Field("m_ScrollView", m_ScrollView);
    b.Field("m_Item", m_Item);
    b.Field("m_Content", m_Content);
}

void UIVEXARedeemGift::Inject(App::Container& services) {
    _config = services.TryResolve<IConfig>();
    _atlas = services.TryResolve<IAtlas>();
    _fx = services.TryResolve<Norvik::SDK::FX::IFX>();
}

void UIVEXARedeemGift::DoAwake() {
    if (m_BtnReturn != nullptr) {
        m_BtnReturn->OnClick().AddListener([this] { Close(); });
    }
}

void UIVEXARedeemGift::DoStart() {
    if (_atlas) {
        _giftAtlas = _atlas->RedeemGiftAtlas();
    }
    Tasks().Start(ShowList());
}

Async::Task<> UIVEXARedeemGift::ShowList() {
    if (!_config || _config->Tables() == nullptr || m_Item == nullptr || m_Content == nullptr) {
        Core::Log::Error(UIName() + ": no gift table, row template or content");
        co_return;
    }
    const auto& table = _config->Tables()->TbRedeemGift();
    // The table's rows are kept in file order (its index points into them): the list sorts its own view.
    std::vector<const cfg::Game::RedeemGiftConfig*> rows;
    for (const auto& row : table.DataList()) {
        rows.push_back(&row);
    }
    // A stable sort keeps rows with equal values in file order: values 2, 1, 1 come out as second,
    // third, first. The pointers are used across frames, so the table must stay loaded and
    // unchanged until the last row is built.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->Sort() < b->Sort(); });
    const auto sprite = [this](const std::string& name) {
        return _giftAtlas ? _giftAtlas->GetSprite(name) : nullptr;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const cfg::Game::RedeemGiftConfig& row = *rows[i];
        const float balance = _fx ? _fx->GetCurrentCash(cfg::Game::ToString(row.Currency())) : 0.0f;
        Scene::GameObject* copy = Scene::Instantiate(m_Item->gameObject(), m_Content);
        auto* item = copy != nullptr ? copy->GetComponent<RedeemGiftItem>() : nullptr;
        // Each copy comes from the same template, so the build stops here rather than fail again
        // for the next row; the unusable copy is destroyed so that no blank row stays.
        if (item == nullptr) {
            Core::Log::Error(UIName() + ": the row template has no RedeemGiftItem");
            if (copy != nullptr) {
                Scene::GameObject::Destroy(copy);
            }
            co_return;
        }
        copy->SetActive(true);
        copy->transform().SetLocalScale({1, 1, 1});
        copy->transform().SetLocalPosition({0, 0, 0});
        // Show does not store the prize, so it is set separately, and before the wait below, since
        // a click or ad event may arrive by then.
        item->SetRedeemItem(row);
        const float missing = static_cast<float>(row.RedeemCount()) - balance;
        // The cast drops the fraction: 50 needed with a balance of 38.5 passes 11, which is still
        // above the claim threshold.
        item->Show(sprite(TitleBgName(static_cast<int>(i))), sprite(row.Icon()), row.ItemName(),
                   RedeemGiftItem::Progress(balance, row.RedeemCount()), static_cast<int32_t>(missing));
        _rows.push_back(item);
        co_await Async::NextFrame();
    }
}

}  // namespace Game
