#pragma once
// UIGetRewards: the latest draw against each of the player's lines, matches by position highlighted and
// the rest greyed, and the won amount (shown only: nothing is credited). Claim clears the lines, OK keeps
// them; both raise "EventLottoNumbers" and close.
#include <memory>
#include <string>
#include <vector>

#include "framework/behaviour/CUIBehaviour.h"
#include "game/data/LottoEntity.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Norvik::Extra::Event {
class IEvent;
}
namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Norvik::Extra::Persist {
class IEntity;
}

namespace Game::Lotto {

class LottoGroup;

class UIGetRewards : public Casual::CUIBehaviour {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UIGetRewards.prefab";
    Scene::RectTransform* m_Group1 = nullptr;  // the line template (a LottoGroup)
    Scene::RectTransform* m_Content = nullptr;
    Scene::RectTransform* m_Success = nullptr;
    Scene::RectTransform* m_Failed = nullptr;
    ::UI::Text* m_title = nullptr;
    ::UI::Text* m_des = nullptr;
    ::UI::Text* m_TxtRewards = nullptr;
    ::UI::Button* m_BtnClaim = nullptr;
    ::UI::Button* m_BtnOK = nullptr;

    std::string UIName() const override { return "UIGetRewards"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;

    const std::vector<LottoGroup*>& Groups() const { return _groups; }
    void OnClaimClick();
    void OnOKClick();

private:
    void ShowLine(LottoGroup& group, const UserLotto& line, const std::optional<LottoRecord>& draw);
    void Finish();

    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entityStore;
    std::shared_ptr<Norvik::Extra::Event::IEvent> _event;
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
    std::shared_ptr<LottoEntity> _lottoEntity;
    std::vector<LottoGroup*> _groups;
    bool _done = false;
};

}  // namespace Game::Lotto
