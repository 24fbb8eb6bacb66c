#pragma once
// UIVexaAccount: the account entry of one cash currency, opened without arguments by the cash-out and
// wallet screens. The player types the payout account twice; an exact match (case-sensitive, untrimmed,
// no format check, an empty pair included) is stored in the shop record and announced by name as
// "EventToUIAccountFilled"; a mismatch raises a tip and keeps the screen open. Modal.

#include <memory>
#include <optional>
#include <string>

#include "framework/widget/XScaleButton.h"
#include "game/ui/UIBaseModel.h"
#include "platform/ui/InputField.h"

namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::Event {
class IEvent;
}

namespace Game {

struct ShopEntity;

class UIVexaAccount : public UI::UIBaseModel {
public:
    static constexpr const char* MismatchTip = "The account number that needs to be entered twice is the same";

    // Bound from the template.
    XScaleButton* m_BtnClose = nullptr;
    XScaleButton* m_BtnSure = nullptr;
    ::UI::InputField* m_InputAccount = nullptr;  // first entry
    ::UI::InputField* m_InputEmail = nullptr;    // second entry: what is stored

    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;

    void OnSureClick();

protected:
    virtual const std::optional<std::string>& StoredAccount(const ShopEntity& shop) const = 0;
    virtual void Store(ShopEntity& shop, std::string account) const = 0;

private:
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<ShopEntity> _shop;
};

}  // namespace Game
