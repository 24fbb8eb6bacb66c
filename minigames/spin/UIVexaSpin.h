#pragma once
// UIVexaSpin: the spin game, a modal screen. A game is ROUND_TOTAL rounds; each round turns the wheel,
// then deals up to DEAL_TIMES times into the five places, the player locking places between deals. The
// round's last deal adds to the total; after the last round the total buys tickets (SpinRules), paid by
// the reward pop-up. The first start of a UTC day is free, later starts and each round's last deal ask
// for a rewarded ad and go on only on its GIVEN event.
//
// Every await (wheel turn, deal drop) is tied to the screen's task scope, which ends when the screen is
// destroyed: a step that awaited it then skips the screen's objects; a granted start still stores its
// stamp. Main thread only.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/SpinEntity.h"
#include "game/ui/UIBaseModel.h"
#include "minigames/spin/SpinRules.h"
#include "platform/async/Task.h"
#include "platform/core/Subscription.h"
#include "platform/scene/RectTransform.h"
#include "platform/tween/Handle.h"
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
namespace Norvik::Extra::Persist {
class IEntity;
}

namespace Game {

class ItemPlace;
class ItemPlaceGraphics;
class ItemRewardInfo;
class XLabel;

class UIVexaSpin : public UI::UIBaseModel {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIVexaSpin.prefab";
    using EInsideType = SpinRules::EInsideType;
    static constexpr int32_t ROUND_TOTAL = SpinRules::ROUND_TOTAL;
    static constexpr int32_t DEAL_TIMES = SpinRules::DEAL_TIMES;
    static constexpr float _rotaDur = 2.5f;  // seconds
    // The ticket table, threshold to tickets, highest threshold first.
    static constexpr const auto& _dicRewardScore = SpinRules::RewardScores;

    // Bound from the template.
    Scene::RectTransform* m_Mutis = nullptr;
    Scene::RectTransform* m_ContentMask = nullptr;
    Scene::RectTransform* m_IconRes = nullptr;
    Scene::RectTransform* m_Places = nullptr;
    // The layout's sample graphic, copied for each new graphic of the pool.
    Scene::GameObject* m_ItemGraphicsTemplate = nullptr;
    Scene::RectTransform* m_GroupReward = nullptr;
    ::UI::Text* m_TxtTotalScore = nullptr;
    ::UI::Text* m_TxtScore = nullptr;
    ::UI::Text* m_TxtTotalRound = nullptr;
    ::UI::Text* m_TxtTimes = nullptr;
    ::UI::Text* m_TickText = nullptr;
    XLabel* m_PPLabel = nullptr;
    XLabel* m_AMLabel = nullptr;
    ::UI::Button* m_BtnStart = nullptr;
    ::UI::Button* m_BtnRound = nullptr;
    ::UI::Button* m_BtnRoundFinish = nullptr;
    ::UI::Button* m_BtnReturn = nullptr;
    ::UI::Button* m_RedeemButton = nullptr;
    ::UI::Button* m_BtnFrag = nullptr;

    std::string UIName() const override { return "UIVexaSpin"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;
    void DoDestroy() override;

    bool IsStartFree() const;
    int32_t RewardCount() const { return _rewardCount; }
    int32_t TotalScore() const { return _totalScore; }
    int32_t RoundCount() const { return _roundCount; }
    int32_t DealScore() const { return _dealScore; }
    int32_t DealTimes() const { return _dealTimes; }
    int32_t SpinIndex() const { return _SpinIndex; }
    const std::vector<ItemPlace*>& Places() const { return _places; }
    const SpinRules::KindCounts& GraphicKinds() const { return _dicGraphicKinds; }

    // The buttons' actions.
    void OnStartClick();
    void OnDealClick();
    void OnRoundFinishClick();
    void OnReturnClick();
    void OnRedeemClick();
    void OnFragClick();
    void OnPlaceClick(ItemPlace& place);

private:
    void OnAdHandler(const std::any& payload);
    void OnFxMoneyHandler(const std::any& payload);
    void ShowCurrencies();
    void InitRewardScores();
    void CycleStart();
    void ResetScore();
    void SetDealScore(int32_t score);
    void SetRound(int32_t round);
    void SetDealTimes(int32_t times);
    void SetTotalScore(int32_t score);
    void CancelInsideMasks();
    void CancelPlaceMasks();
    void RemovePlaceGraphics();
    void RemoveAllPlacesHandler();
    void AddPlacesHandler();
    ItemPlaceGraphics* GetRanItemPlaceGraphic(ItemPlace& place);
    Tween::Sequence PlayRanGraphicsAnim();
    // Counts the places' kinds into _dicGraphicKinds and returns the combinations they form.
    std::vector<EInsideType> ParseGraphicsResults();
    void PlaySound(const std::string& name);

    Async::Task<> OnSpinStartSuc();
    Async::Task<> OnRoundSuc();
    Async::Task<> RoundFinish();
    Async::Task<> OpenReward(int32_t tickets);
    Async::Task<> PlayRota();
    Async::Task<> OpenFrag();

    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entityStore;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::SDK::AD::IAD> _ad;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::shared_ptr<SpinEntity> _spinEntity;

    int32_t _rewardCount = 0;
    int32_t _totalScore = 0;
    int32_t _roundCount = 0;
    int32_t _dealScore = 0;
    int32_t _SpinIndex = 0;
    int32_t _dealTimes = DEAL_TIMES;
    Tween::Tweener _tween;
    SpinRules::KindCounts _dicGraphicKinds;  // kind to count in the current deal, in order of first appearance
    std::vector<ItemPlace*> _places;
    std::vector<ItemPlaceGraphics*> _graphicsPool;
    std::vector<ItemRewardInfo*> _rewardInfos;
    Core::Subscription _adSub;
    Core::Subscription _moneySub;
    // Set first thing at destroy: steps resumed by the scope's end skip the screen's objects.
    bool _destroyed = false;
};

}  // namespace Game
