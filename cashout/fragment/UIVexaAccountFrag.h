#pragma once
// UIVexaAccountFrag: the e-mail entry of a puzzle-fragment redeem, opened by UIVexaFragRedeem with the
// chosen prize (a FragRedeemInfo). Both fields start with the last address used. Confirm checks the
// address's format, that both entries match and that the fragments still cover the price (another
// e-mail screen may have spent them), then spends the fragments and keeps the address in the spin
// record at once, shows the loading cover for 1500 ms, announces the spend as "FXMoney" of "PIN_FRAG"
// and closes with a success tip; closed during the loading, it announces the end at once, so the cover
// never stays. Nothing goes to the redeem server. Not modal.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "cashout/fragment/FragRedeemInfo.h"
#include "framework/behaviour/CUIBehaviour.h"
#include "framework/widget/XScaleButton.h"
#include "platform/async/Task.h"
#include "platform/ui/InputField.h"

namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::Event {
class IEvent;
}

namespace Game {

struct SpinEntity;

class UIVexaAccountFrag final : public Casual::CUIBehaviour {
public:
    static constexpr const char* FormatTip = "Incorrect email address format. It should be user@example.com";
    static constexpr int LoadingMs = 1500;

    // Bound from the template.
    XScaleButton* m_BtnClose = nullptr;
    XScaleButton* m_BtnSure = nullptr;
    ::UI::InputField* m_InputEmail1 = nullptr;
    ::UI::InputField* m_InputEmail2 = nullptr;

    std::string UIName() const override { return "UIVexaAccountFrag"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;
    void DoDestroy() override;
    void OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) override;

    const FragRedeemInfo& Info() const { return _info; }
    Async::Task<> OnSureClick();

private:
    void Tip(const std::string& message);
    // The end of a redeem after the loading: the cover goes, the spend and the success are announced.
    void FinishRedeem();

    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<SpinEntity> _spinEntity;
    FragRedeemInfo _info;
    bool _redeeming = false;  // from the spend on: a second confirm must not spend again
    bool _loading = false;    // the cover is shown and the spend not yet announced
};

}  // namespace Game
