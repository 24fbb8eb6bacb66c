/*
 * Drives one sign-in cell as a small state machine. Set stores the day and the callback and hands
 * over to Staus, which rebuilds the marks and the click listener for the given state. A click then
 * either signs at once or starts a rewarded ad, whose result comes back through OnADEvent. Both
 * paths meet in Sign, which runs the callback and moves the cell to the signed state.
 */
#include "features/daily/ItemSign.h"

#include <string>

#include "framework/event/IEvent.h"
#include "framework/extra/Services.h"
#include "framework/util/GameEx.h"
#include "framework/util/SceneObject_Ex.h"
#include "framework/widget/CompEx.h"
#include "game/event/EventTipMessage.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "services/ad/ADEvent.h"
#include "services/ad/IAD.h"

namespace Game {

void ItemSign::Awake() {
    if (auto events = Norvik::Extra::Services::Find<Norvik::Extra::Event::IEvent>()) {
        _adSub = events->Register<Norvik::SDK::AD::ADEvent>([this](const std::any& p) { OnADEvent(p); });
    }
}

void ItemSign::Set(EDailyType dailyType, int day, ESignStaus signStaus, std::function<void(ItemSign&)> onSign) {
    _dailyType = dailyType;
    _dayNo = day;
    if (UI::Text* title = TxtTitle.Get()) {
        title->SetText(GameEx::ToLan("DAY" + std::to_string(day)));
    }
    // The callback is stored before Staus installs a click that can lead to it.
    OnSign = std::move(onSign);
    Staus(signStaus);
}

void ItemSign::Staus(ESignStaus signStaus) {
    _status = signStaus;
    UI::Button* button = BtnItem.Get();
    if (button != nullptr) {
        // Staus runs again on the same cell after a sign, so the click of the previous state has
        // to go first. This clears every listener on the button, including one added from outside.
        button->onClick().RemoveAllListeners();
    }
    // Both marks go off first, so each case only has to turn on its own.
    SetShown(IconAd, false);
    SetShown(IconSignIn, false);
    switch (signStaus) {
        case ESignStaus::ESignSuc:
            SetShown(IconSignIn, true);
            break;
        case ESignStaus::ESignFail:
            SetShown(IconAd, true);
            if (button != nullptr) {
                button->onClick().AddListener([this] {
                    auto ad = Norvik::Extra::Services::Find<Norvik::SDK::AD::IAD>();
                    if (ad && ad->IsRewardReady()) {
                        // Marks this cell as the one that started the ad: other cells subscribe to
                        // the same event and ignore it while their flag is false.
                        isFireAd = true;
                        Tasks().Start(ad->ShowRewardAd(AdPlacement, false));
                    } else if (auto events = Norvik::Extra::Services::Find<Norvik::Extra::Event::IEvent>()) {
                        Events::EventTipMessage tip;
                        events->Call<Events::EventTipMessage>(tip.SetNoAd());
                    }
                });
            }
            break;
        case ESignStaus::ESignCannt:
            CompEx::SetEffectEnable(gameObject(), false);
            break;
        case ESignStaus::ESignToday:
            if (button != nullptr) {
                button->onClick().AddListener([this] { Sign(); });
            }
            break;
    }
}

void ItemSign::Sign() {
    if (OnSign) {
        OnSign(*this);
    }
    Staus(ESignStaus::ESignSuc);
}

void ItemSign::OnADEvent(const std::any& payload) {
    const auto* e = std::any_cast<Norvik::SDK::AD::ADEvent>(&payload);
    if (!isFireAd || e == nullptr) {
        return;
    }
    // The first ad event after the start ends the wait, whatever its status. A result other than
    // GIVEN therefore leaves the cell unsigned, and the player has to click again.
    isFireAd = false;
    if (e->Status() == Norvik::SDK::AD::ADStatus::GIVEN && e->Data().PlaceId() == AdPlacement) {
        Sign();
    }
}

void ItemSign::Deserialize(const nlohmann::json& f, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(f, {"ImgIcon", "IconAd", "IconSignIn", "TxtTitle", "BtnItem"}, "ItemSign");
    ImgIcon = Scene::Ref<UI::Image>(context.ReadComponent<UI::Image>(f, "ImgIcon"));
    IconAd = Scene::Ref<Scene::GameObject>(context.ReadObject(f, "IconAd"));
    IconSignIn = Scene::Ref<Scene::GameObject>(context.ReadObject(f, "IconSignIn"));
    TxtTitle = Scene::Ref<UI::Text>(context.ReadComponent<UI::Text>(f, "TxtTitle"));
    BtnItem = Scene::Ref<UI::Button>(context.ReadComponent<UI::Button>(f, "BtnItem"));
}

}  // namespace Game
