#pragma once
// UIVEXARedeemGiftDialog: one fragment of a prize for one rewarded ad, at most GameConst::FRAG_AD_COUNT
// ads a prize a local day. Opened with the prize's Id (int32_t), its placement (text), its picture (a
// sprite) and the missing fragments (float). The offer is decided once at the opening: an ad is offered
// when the day's count is below the limit and more than 10 fragments are missing; otherwise a notice
// with a close button. The no-thanks button shows 3 s (real time) into an offer. A completed ad under
// the placement counts against the day and closes the dialog; the prize's row adds the fragment.
// Not modal.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/behaviour/CUIBehaviour.h"
#include "framework/widget/XScaleButton.h"
#include "platform/async/Task.h"
#include "platform/core/Subscription.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::SDK::AD {
class IAD;
}

namespace Game {

struct VexaGamingEntity;

class UIVEXARedeemGiftDialog final : public Casual::CUIBehaviour {
public:
    static constexpr int NoThanksDelayMs = 3000;

    // Bound from the template.
    ::UI::Text* m_FragText = nullptr;
    ::UI::Image* m_ScatterIcon = nullptr;
    XScaleButton* m_ClaimButton = nullptr;
    XScaleButton* m_NoThanks = nullptr;
    Scene::RectTransform* m_TipInfo = nullptr;
    XScaleButton* m_CloseTip = nullptr;

    std::string UIName() const override { return "UIVEXARedeemGiftDialog"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoDestroy() override;
    void OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) override;

    void OnClaimClick();
    void OnADEvent(const std::any& payload);

    int32_t ItemId() const { return _itemId; }
    const std::string& AdKey() const { return _adKey; }

private:
    void ShowOffer(float remaining);
    Async::Task<> ShowNoThanksLater();

    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::SDK::AD::IAD> _ad;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<VexaGamingEntity> _gaming;
    int32_t _itemId = 0;
    std::string _adKey;
    std::shared_ptr<const Scene::Sprite> _sprite;
    Core::Subscription _adEvent;
};

}  // namespace Game
