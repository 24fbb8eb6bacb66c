/*
 * Runs a small tip screen: the services are injected, DoAwake binds the two buttons, and DoStart
 * plays the opening sound. Either button ends in Close, and the go button first clears the
 * cash-out screens and opens the spin screen. Audio is optional, and without it the tip just stays
 * silent.
 */
#include "cashout/shop/UIVexaCouponTip.h"

#include "framework/audio/AudioExtends.h"
#include "framework/audio/IAudio.h"
#include "framework/ui/IUI.h"
#include "game/ui/UITypes.h"
#include "platform/app/Container.h"

namespace Game {

void UIVexaCouponTip::BindFields(Casual::FieldBinder& b) {
    UIBaseModel::BindFields(b);
    b.Field("m_BtnGoto", m_BtnGoto);
    b.Field("m_BtnClose", m_BtnClose);
}

void UIVexaCouponTip::Inject(App::Container& services) {
    UIBaseModel::Inject(services);
    _audio = services.TryResolve<Norvik::Extra::Audio::IAudio>();
}

void UIVexaCouponTip::DoAwake() {
    if (m_BtnGoto != nullptr) {
        m_BtnGoto->OnClick().AddListener([this] { OnGotoClick(); });
    }
    if (m_BtnClose != nullptr) {
        m_BtnClose->OnClick().AddListener([this] { OnCloseClick(); });
    }
}

void UIVexaCouponTip::DoStart() {
    if (_audio) {
        Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_audio, "ui_pop_open", 0);
    }
}

void UIVexaCouponTip::OnCloseClick() {
    if (_audio) {
        Norvik::Extra::Audio::AudioExtends::SimplePlaySound_Mp3(*_audio, "ui_pop_close", 0);
    }
    Close();
}

void UIVexaCouponTip::OnGotoClick() {
    if (_ui) {
        // Closed before the spin screen opens, so that these screens do not stay open with it.
        for (const char* screen : {"UIVexaShopPP", "UIVexaPPAccount", "UIVexaAMAccount"}) {
            _ui->CloseUI(screen, {});
        }
        // The spin screen is a later subsystem's: opened by its registered name.
        if (auto spin = CreateScreen("UIVexaSpin")) {
            _ui->OpenUI("UIVexaSpin", std::move(spin), Norvik::Extra::UI::Args{});
        }
    }
    // Reached on every path, so the tip closes even without a UI service or when the spin screen
    // could not be created.
    Close();
}

}  // namespace Game
