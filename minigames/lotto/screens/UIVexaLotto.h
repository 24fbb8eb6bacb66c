#pragma once
// UIVexaLotto: the lottery's main screen, modal. Balances, the countdown to the next draw, the player's
// lines (up to six) on a sliding panel, BET (add a line), Raise (one more multiplier by ad), the winner
// ticker; a waiting result is played on the ball machine and then shown by "UIGetRewards".
//
// The draw sequence and the roll sound run in the screen's task scope, tied to its destroy token: a
// screen closed during a draw stops them, and the record's Given stays set so the next visit plays the
// same draw. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/LottoEntity.h"
#include "game/ui/UIBaseModel.h"
#include "platform/async/Task.h"
#include "platform/core/Subscription.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Norvik::SDK::AD {
class IAD;
}
namespace Norvik::SDK::FX {
class IFX;
}
namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Norvik::Extra::Data {
class IExtraData;
}
namespace Norvik::Extra::Persist {
class IEntity;
}

namespace Game {
class GuideMask;
class IConfig;
class IRedPoint;
class XLabel;
}  // namespace Game

namespace Game::Lotto {

class LottoGroup;
class LottoPhysic;
class Marquee;
class YourGroup;

class UIVexaLotto : public UI::UIBaseModel {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaLotto.prefab";
    static constexpr float POP_TARGET_Y = -30.f;
    static constexpr float POP_START_Y = -870.f;
    static constexpr int kGroupCount = 6;

    // Bound from the template.
    XLabel* m_BtnAM = nullptr;
    XLabel* m_BtnPP = nullptr;
    ::UI::Text* m_TimeText = nullptr;
    ::UI::Button* m_PastDrawsButton = nullptr;
    ::UI::Button* m_SelectGroupButton = nullptr;
    ::UI::Button* m_FillingButton = nullptr;
    ::UI::Button* m_ArrowUpButton = nullptr;
    ::UI::Button* m_ArrowDownButton = nullptr;
    ::UI::Button* m_BtnReturn = nullptr;
    ::UI::Button* m_BtnExplain = nullptr;
    LottoGroup* m_Group0 = nullptr;
    LottoGroup* m_Group1 = nullptr;
    LottoGroup* m_Group2 = nullptr;
    LottoGroup* m_Group3 = nullptr;
    LottoGroup* m_Group4 = nullptr;
    LottoGroup* m_Group5 = nullptr;
    YourGroup* m_YourNumbers = nullptr;
    Scene::RectTransform* m_PopUP = nullptr;
    LottoPhysic* m_LottoICon = nullptr;
    Marquee* m_Marquee = nullptr;
    Scene::RectTransform* m_IconAd = nullptr;
    Scene::Transform* m_Pan = nullptr;
    Scene::RectTransform* m_DailyTitle = nullptr;
    Scene::RectTransform* m_LotteryDrawing = nullptr;
    Scene::RectTransform* m_GroupFrame = nullptr;
    GuideMask* m_GuideMask = nullptr;

    std::string UIName() const override { return "UIVexaLotto"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;
    void DoDestroy() override;

    bool IsRolling() const { return _rolling; }
    bool IsDrawStarted() const { return _startRoll; }
    int GuideStep() const { return tutorialIndex; }
    const std::shared_ptr<LottoEntity>& Entity() const { return _lottoEntity; }

    // The buttons' actions.
    void OnSelectGroupClick();
    void OnFillingClick();
    void OnReturnClick();
    void OnGroupClick(int32_t index);
    // The guide's next step, on the mask's tap.
    void OnGuideClick();

private:
    void OnAdHandler(const std::any& payload);
    void OnFxMoneyHandler(const std::any& payload);
    void OnLottoNumbers(const std::any& payload);
    void RefreshCash();
    void RefreshBtn();
    void ShowLottos();
    void ShowRollAndTick();
    void HideSlots();
    void PlayGuide();
    void SetDrawButtonsInteractable(bool interactable);
    void MovePanel(float y, bool up);
    void OpenPick(std::vector<std::any> args);
    void OpenByName(const char* name);
    void StopRollAudio();
    bool Gone();
    float Cash(const char* currency) const;
    int32_t DrawInterval() const;

    Async::Task<> Roll();
    Async::Task<> RollSound();
    Async::Task<> ShoeTipBall(int idx, int n);
    Async::Task<> RollOver();
    Async::Task<> OpenAsync(std::string name, std::vector<std::any> args);

    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entityStore;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::SDK::AD::IAD> _ad;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::shared_ptr<Norvik::Extra::Data::IExtraData> _extraData;
    std::shared_ptr<IConfig> _config;
    std::shared_ptr<IRedPoint> _redPoint;
    std::shared_ptr<LottoEntity> _lottoEntity;

    std::vector<LottoGroup*> _groups;
    std::vector<Scene::RectTransform*> _tutorialTargets;
    int tutorialIndex = 0;
    bool _rolling = false;
    bool _startRoll = false;
    // Set first thing at destroy: steps resumed by the scope's end skip the screen's objects.
    bool _destroyed = false;
    Core::Subscription _adSub;
    Core::Subscription _moneySub;
    Core::Subscription _numbersSub;
    Core::Subscription _tick;
};

}  // namespace Game::Lotto
