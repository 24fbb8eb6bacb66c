#pragma once
// RedeemGiftItem: one prize row of the scatter-fragment list: title background, prize picture, name and
// progress. Its claim button opens the ad dialog for the prize; a completed ad under the prize's
// placement ("scatter_{Id}") adds one fragment, flies it to the picture and redraws the progress.
// The list sets RedeemItem and calls Show; the row redraws itself only after its own paid ad.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/widget/XScaleButton.h"
#include "game/data/RedeemGiftConfig.h"
#include "platform/core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Norvik::Extra::UI {
class IUI;
}
namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::SDK::FX {
class IFX;
}

namespace Game {

class IConfig;

class RedeemGiftItem : public Scene::Component {
public:
    // A prize offers ads only while more than this many fragments are missing.
    static constexpr int32_t ClaimThreshold = 10;

    ::UI::Image* TitleBg = nullptr;
    ::UI::Image* TitleIcon = nullptr;  // also the target of the fragment's flight
    ::UI::Text* Name = nullptr;
    ::UI::Text* Account = nullptr;  // progress
    XScaleButton* ClaimButton = nullptr;

    const cfg::Game::RedeemGiftConfig& RedeemItem() const { return _redeemItem; }
    void SetRedeemItem(const cfg::Game::RedeemGiftConfig& item) { _redeemItem = item; }

    // "scatter_{0}" of the prize's Id: the placement of its rewarded ads.
    static std::string Placement(int32_t id);
    // "{0}/{1}" of the balance in "N1" and the fragments needed.
    static std::string Progress(float balance, int32_t redeemCount);

    // Both sprites at their native size; the claim button on exactly when remaining > ClaimThreshold.
    void Show(std::shared_ptr<const Scene::Sprite> titleBg, std::shared_ptr<const Scene::Sprite> icon,
              const std::string& itemName, const std::string& progress, int32_t remaining);
    // Opens the ad dialog with the prize's Id, placement, picture and the missing count.
    void OnClaimClick();
    void OnADEvent(const std::any& payload);

    void Awake() override;
    void OnDestroy() override;
    // Fields: "TitleBg", "TitleIcon" (Images), "Name", "Account" (Texts), "ClaimButton" (an XScaleButton).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    float Balance() const;
    void Refresh();

    cfg::Game::RedeemGiftConfig _redeemItem;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    Core::Subscription _adEvent;
};

}  // namespace Game
