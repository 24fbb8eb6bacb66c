#pragma once
// UIPickNumbers: fills one ticket line, five normal numbers 0..59 and the colour number 0..29, by hand or
// by "Quick Pick", and submits it as the player's newest line. Opened with (lineIndex) for a line paid by
// a rewarded ad, or (lineIndex, isAd); a cash line is free the first time, then costs 2 "PayPal". Raises
// "EventLottoNumbers" whenever it closes. A plain screen, not modal.
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/behaviour/CUIBehaviour.h"
#include "game/data/LottoEntity.h"
#include "platform/async/Task.h"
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
namespace Norvik::Extra::Persist {
class IEntity;
}
namespace Norvik::Extra::UI {
class IUI;
}

namespace Game {
class GuideMask;
class ILotto;
}

namespace Game::Lotto {

class LottoBall;
class YourGroup;

class UIPickNumbers : public Casual::CUIBehaviour {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIPickNumbers.prefab";
    static constexpr int kNormalCount = 60;
    static constexpr int kColorCount = 30;
    static constexpr int kLineNormals = 5;
    static constexpr float kColorPageX = -1080.f;

    ::UI::Button* m_BtnClose = nullptr;
    ::UI::Button* m_Btninfo = nullptr;
    ::UI::Button* m_BtnQuickPick = nullptr;
    ::UI::Button* m_BtnPast = nullptr;
    ::UI::Text* m_TxtPcik = nullptr;
    ::UI::Text* m_TxtTime = nullptr;
    ::UI::Text* m_TxtQuickPick = nullptr;
    Scene::RectTransform* m_Center = nullptr;
    Scene::RectTransform* m_NormalContent = nullptr;
    Scene::RectTransform* m_ColorContent = nullptr;
    YourGroup* m_SelectNumber = nullptr;
    GuideMask* m_GuideMask = nullptr;
    Scene::RectTransform* m_BottomGroup = nullptr;
    Scene::RectTransform* m_BottomGroup2 = nullptr;

    std::string UIName() const override { return "UIPickNumbers"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void DoStart() override;
    void OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) override;

    const UserLotto& Line() const { return _userLotto; }
    bool IsAd() const { return isAd; }
    bool ReadySubmit() const { return _readySubmit; }
    int GuideStep() const { return tutorialIndex; }

    void OnNormalLottoClick(int32_t n);
    void OnColorLottoClick(int32_t n);
    void OnSelectedNormalClick(int32_t n);
    void OnSelectedColorClick(int32_t n);
    void OnQuickPickClick();
    void OnCloseClick();
    // The guide's next step, on the mask's tap.
    void OnGuideClick();

private:
    void Refresh();
    void PlayGuide();
    Async::Task<> PlayFirstStep();
    void UpdateReady();
    void SlideToColor();
    void SlideToNormal();
    void RaiseNumbers();
    void OpenByName(const char* name);
    static UserLotto EmptyLine(int32_t index);
    template <int N>
    static std::array<int32_t, N> NumberPool() {
        std::array<int32_t, N> pool{};
        for (int32_t i = 0; i < N; ++i) {
            pool[static_cast<size_t>(i)] = i;
        }
        return pool;
    }

    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entityStore;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<Norvik::SDK::AD::IAD> _ad;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    std::shared_ptr<ILotto> _lotto;  // held with the other services; the screen works on the record
    std::shared_ptr<LottoEntity> _lottoEntityExecute;

    UserLotto _userLotto = EmptyLine(0);
    int32_t _lottoIndex = 0;
    bool isAd = true;
    bool _readySubmit = false;
    // The numbers a random pick draws from; copied before each shuffle.
    std::array<int32_t, kNormalCount> _normalPool = NumberPool<kNormalCount>();
    std::array<int32_t, kColorCount> _colorPool = NumberPool<kColorCount>();
    bool _closed = false;
    std::vector<LottoBall*> _normalBalls;
    std::vector<LottoBall*> _colorBalls;
    std::vector<Scene::RectTransform*> _tutorialTargets;
    int tutorialIndex = 0;
};

}  // namespace Game::Lotto
