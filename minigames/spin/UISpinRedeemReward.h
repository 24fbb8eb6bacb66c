#pragma once
// UISpinRedeemReward: shows the prize whose fragment the ticket shop just paid. Opened with the prize row
// (a const cfg::Game::RedeemGiftConfig*, null when the prize table had none) and the count; a row or
// sprite that cannot be found shows no icon. The full-screen background closes it.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/behaviour/CUIBehaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace cfg::Game {
class RedeemGiftConfig;
}
namespace Scene {
class SpriteAtlas;
}

namespace Game {

class IAtlas;
class IConfig;

class UISpinRedeemReward : public Casual::CUIBehaviour {
public:
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/UISpinRedeemReward.prefab";

    ::UI::Image* m_icon = nullptr;
    ::UI::Button* m_Background = nullptr;

    std::string UIName() const override { return "UISpinRedeemReward"; }
    void BindFields(Casual::FieldBinder& b) override;
    void Inject(App::Container& services) override;
    void DoAwake() override;
    void OnMessage(const std::string& msgName, const std::vector<std::any>& msgParams) override;

    const cfg::Game::RedeemGiftConfig* Item() const { return _item; }
    int32_t Count() const { return _count; }

private:
    void ShowImage();

    const cfg::Game::RedeemGiftConfig* _item = nullptr;
    int32_t _count = 0;
    std::shared_ptr<const Scene::SpriteAtlas> _spriteAtlas;
    std::shared_ptr<IAtlas> _atlas;
    std::shared_ptr<IConfig> _config;
};

}  // namespace Game
