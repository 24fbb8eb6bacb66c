#pragma once
// RewardAnimManager: the reward animations (coins and fragments flying to the HUD). Its start needs the
// overlay layer "UIHighLayer" open (the redeem controller's start opens it) and both coin templates.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/rewardanim/CoinPool.h"
#include "game/interfaces/IRewardAnim.h"
#include "platform/async/Cancellation.h"
#include "platform/async/TaskScope.h"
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

class ICamera;

class RewardAnimManager final : public IRewardAnim {
public:
    static constexpr const char* OverlayName = "UIHighLayer";
    static constexpr const char* ParentName = "EffCoinPrent";
    static constexpr const char* RewardTemplatePath = "Assets/Asset/Prefabs/UIEffect/RewardAnim.prefab";
    static constexpr const char* COIN_TEMPLATE = "Assets/Asset/Prefabs/Anim/CoinAnim.prefab";

    RewardAnimManager() = default;

    static constexpr int CoinCount = 20;

    // Service fields: the virtual file system, IUI and ICamera.
    void Inject(App::Container& services);

    // Creates the empty list of spawned coin objects.
    void Awake() override;
    // Creates "EffCoinPrent" under the overlay layer, loads both templates (awaited together) and starts
    // preloading 20 coins, two a frame, without waiting. Fails when the overlay is not open or a template
    // is missing.
    Async::Task<> Start() override;

    Scene::Transform* CoinParent() const;
    // Destroys "EffCoinPrent"; the coin pool and running bursts stay.
    void Dispose() override;
    CoinPool* Pool() const { return _coinPool.get(); }

    std::optional<std::string> GetTopUI() const override;
    void SetTopUI(const std::string& uiName) override;
    void RemoveTopUI(const std::string& uiName) override;
    Async::Task<> PlayCoinAnim(Core::Vector3 startPos, Core::Vector3 targetPos, Effect::AnimType type,
                               Scene::ObjectRef targetGo) override;
    Async::Task<> PlayCoinAnim(Core::Vector3 startPos, Core::Vector3 targetPos, Effect::AnimType type,
                               Scene::ObjectRef targetGo, bool targetAnim) override;

private:
    // A UI-camera world position in the effect camera's world, z 0.
    Core::Vector3 ToEffect(Core::Vector3 position) const;
    static Core::Vector2 GetRandomPos();
    Async::Task<> Burst(Core::Vector3 startPos, Core::Vector3 targetPos, Effect::AnimType type,
                        Scene::ObjectRef targetGo, bool cancellable, bool targetAnim);
    // One coin's flight, then the target's punch when asked and the target is still there.
    static Async::Task<> FlyCoin(Effect::CoinAnim* coin, Core::Vector3 tmpPos, Scene::ObjectRef target,
                                 Async::CancellationToken ct, bool targetScale);

    std::shared_ptr<App::VirtualFileSystem> _vfs;
    std::shared_ptr<Norvik::Extra::UI::IUI> _ui;
    std::shared_ptr<ICamera> _camera;
    std::unique_ptr<CoinPool> _coinPool;
    // One per running cancellable burst.
    std::vector<std::shared_ptr<Async::CancellationSource>> _ctsArray;
    // The coin preload; it ends with the service.
    Async::TaskScope _tasks;
    Scene::ObjectRef _coinParent;
    std::shared_ptr<const Scene::Template> _template;
    std::shared_ptr<const Scene::Template> _coinTemplate;
    std::unique_ptr<std::vector<Scene::ObjectRef>> _listCoins;
    std::vector<std::string> uiStack;
};

}  // namespace Game
