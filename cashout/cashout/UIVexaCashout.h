#pragma once
// UIVexaCashout: the confirm screen of one cash-out, opened through IUI with a VexaItem as its first
// argument (a shop row, a task reward) or with none (the HUD's one-time cash-out of the whole balance,
// made at start from the balance of that moment). The click submits the item through the redeem SDK with
// the stored account as e-mail and account, behind the loading cover; the success stores the order and
// tells the shop and the HUD. With no stored account the click opens the account screen instead.
// Modal. The success arrives from the SDK after the click returned: its record work does not depend on
// the screen, which it closes only while it is still there.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/widget/XScaleButton.h"
#include "game/ui/UIBaseModel.h"
#include "platform/async/Task.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Text.h"
#include "services/vexa/VexaItem.h"

namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Norvik::SDK::FX {
class IFX;
}

namespace Game {

struct ShopEntity;
class IConfig;

class UIVexaCashout : public UI::UIBaseModel {
public:
    static constexpr const char* SubmittedTip = "Your redeem request has been submitted.\r\n";

    // Bound from the template.
    XScaleButton* m_BtnReturn = nullptr;
    XScaleButton* m_BtnCashout = nullptr;
    XScaleButton* m_BtnRebind = nullptr;
    ::UI::Text* m_TxtCash = nullptr;
    ::UI::Text* m_TxtEmail = nullptr;
    ::UI::Text* m_TxtCurCondi = nullptr;

    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) override;
    void DoStart() override;
    void DoDestroy() override;

    // What is cashed out; none before the start of a screen opened without an item.
    const std::optional<VexaNS::VexaItem>& Item() const { return _item; }
    void OnCashoutClick();

protected:
    virtual std::string Currency() const = 0;
    virtual const std::optional<std::string>& StoredAccount(const ShopEntity& shop) const = 0;
    virtual bool IsUsedCashoutAll(const ShopEntity& shop) const = 0;
    // The confirm sentence for the item, {0} not yet filled, and the amount that goes into it.
    virtual std::pair<std::string, float> Sentence(const VexaNS::VexaItem& item) const = 0;
    // A refused submission of these items completes as a success.
    virtual bool CompletesOnFailure(const VexaNS::VexaItem& item) const = 0;
    // Steps 3 and 4 of the success (the whole-balance flag, the currency's own records), made at the
    // click: it runs also when the screen is gone by the time the SDK answers.
    virtual std::function<void(ShopEntity&)> MarkRedeemed() const = 0;
    virtual Async::Task<> OpenAccount() = 0;

    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;

private:
    struct Submission;
    static void OnRedeemSuc(const std::shared_ptr<Submission>& submission);
    void ShowAccount();

    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<ShopEntity> _shop;
    std::optional<VexaNS::VexaItem> _item;
    Core::Subscription _accountFilled;
    // Cleared when the screen goes, so a late answer of the SDK does not close a destroyed screen.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Game
