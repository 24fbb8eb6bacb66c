#pragma once
// ItemSign: one day cell of the 7-day sign-in: its title, the signed and ad marks, and the click that the
// cell's state allows. A cell that waits for a rewarded ad signs only on a completed ad of "Ad_Daily".
#include <functional>

#include "features/daily/EDailyType.h"
#include "game/data/ESignStaus.h"
#include "platform/core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Game {

class ItemSign : public Scene::Component {
public:
    static constexpr const char* AdPlacement = "Ad_Daily";

    Scene::Ref<UI::Image> ImgIcon;  // the day's icon; code leaves it alone
    Scene::Ref<Scene::GameObject> IconAd;
    Scene::Ref<Scene::GameObject> IconSignIn;
    Scene::Ref<UI::Text> TxtTitle;
    Scene::Ref<UI::Button> BtnItem;

    EDailyType DailyType() const { return _dailyType; }
    void SetDailyType(EDailyType type) { _dailyType = type; }
    int dayNo() const { return _dayNo; }
    ESignStaus Status() const { return _status; }

    // Shows day "DAY<day>" in that state; onSign runs when the cell is signed.
    void Set(EDailyType dailyType, int day, ESignStaus signStaus, std::function<void(ItemSign&)> onSign);
    // Applies the state: marks and the click it allows.
    void Staus(ESignStaus signStaus);

    void Awake() override;
    // Fields: "ImgIcon", "IconAd", "IconSignIn", "TxtTitle", "BtnItem" (object paths).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;

private:
    void OnADEvent(const std::any& payload);
    void Sign();

    EDailyType _dailyType = EDailyType::EPP;
    int _dayNo = 0;
    ESignStaus _status = ESignStaus::ESignCannt;
    std::function<void(ItemSign&)> OnSign;
    bool isFireAd = false;
    Core::Subscription _adSub;
};

}  // namespace Game
