#pragma once
// RewardAnimManager: the reward animations (coins and fragments flying to the HUD). Its start needs the
// overlay layer "UIHighLayer" open (the redeem controller's start opens it) and both coin templates.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/interfaces/IRewardAnim.h"
#include "platform/scene/Object.h"

namespace App {
class Container;
class VirtualFileSystem;
}  // namespace App
namespace Norvik::Extra::UI {
class IUI;
}
namespace Scene {
class GameObject;
class Template;
class Transform;
}  // namespace Scene

namespace Game {

class RewardAnimManager final : public IRewardAnim {
public:
    static constexpr const char* OverlayName = "UIHighLayer";
    static constexpr const char* ParentName = "EffCoinPrent";
    static constexpr const char* RewardTemplatePath = "Assets/Asset/Prefabs/UIEffect/RewardAnim.prefab";
    static constexpr const char* COIN_TEMPLATE = "Assets/Asset/Prefabs/Anim/CoinAnim.prefab";

    RewardAnimManager() = default;

    // Service fields: the virtual file system and IUI.
    void Inject(App::Container& services);

    // Creates the empty list of spawned coin objects.
    void Awake() override;
    // Creates "EffCoinPrent" under the overlay layer and loads both templates (awaited together). Fails
    // when the overlay is not open or a template is missing.
    Async::Task<> Start() override;

    Scene::Transform* CoinParent() const;

    std::optional<std::string> GetTopUI() const override;
    void SetTopUI(const std::string& uiName) override;
    void RemoveTopUI(const std::string& uiName) override;
    Async::Task<> PlayCoinAnim(Core::Vector3 startPos, Core::Vector3 targetPos, Effect::AnimType type,
                               Scene::ObjectRef targetGo) override;
    Async::Task<> PlayCoinAnim(Core::Vector3 startPos, Core::Vector3 targetPos, Effect::AnimType type,
                               Scene::ObjectRef targetGo, bool targetAnim) override;

private:
    std::shared_ptr<App::VirtualFileSystem> _vfs;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    Scene::ObjectRef _coinParent;
    std::shared_ptr<const Scene::Template> _template;
    std::shared_ptr<const Scene::Template> _coinTemplate;
    std::unique_ptr<std::vector<Scene::ObjectRef>> _listCoins;
    std::vector<std::string> uiStack;
};

}  // namespace Game
