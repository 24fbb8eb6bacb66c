#pragma once
// UIVexaWalletPre: the wallet countdown of one cash currency, opened without arguments by the HUD bar
// while the wait before the first whole-balance cash-out runs. It shows the balance, counts the wait
// down once per real-time second until "00:00" (the finish stamp is read once, at start), hints at the
// first item's value that redeems without waiting, and leads to the account entry; the account button's
// title follows "EventToUIAccountFilled". Modal.

#include <memory>
#include <optional>
#include <string>

#include "framework/widget/XScaleButton.h"
#include "game/ui/UIBaseModel.h"
#include "platform/async/Task.h"
#include "platform/core/Subscription.h"
#include "platform/ui/Text.h"

namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::SDK::FX {
class IFX;
}

namespace Game {

struct ShopEntity;

class UIVexaWalletPre : public UI::UIBaseModel {
public:
    static constexpr const char* TipTemplate = "Collect {0} to redeem immediately without waiting";

    // Bound from the template.
    XScaleButton* m_BtnReturn = nullptr;
    XScaleButton* m_BtnAccount = nullptr;  // with a child text "title"
    ::UI::Text* m_TxtCash = nullptr;
    ::UI::Text* m_TxtTime = nullptr;
    ::UI::Text* m_TxtCashoutTip = nullptr;

    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;

protected:
    virtual std::string Currency() const = 0;
    virtual bool IsFilled(const ShopEntity& shop) const = 0;
    virtual int64_t FinishStamp(const ShopEntity& shop) const = 0;
    // The title of the account button while no account is stored.
    virtual std::string FillTitle() const = 0;
    virtual Async::Task<> OpenAccount() = 0;

private:
    void Retitle();
    Async::Task<> CountDown(int64_t finish);

    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    Core::Subscription _accountFilled;
};

}  // namespace Game
