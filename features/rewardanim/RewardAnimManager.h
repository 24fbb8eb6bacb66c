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
namespace Norvik::Extra::Audio {
class IAudio;
}
namespace Scene {
class GameObject;
class Sprite;
class Template;
class Transform;
}  // namespace Scene

namespace Game {

class ICamera;
namespace Vexa::Effect {
class RewardAnimComp;
}

class RewardAnimManager final : public IRewardAnim {
public:
    static constexpr const char* OverlayName = "UIHighLayer";
    static constexpr const char* ParentName = "EffCoinPrent";
    static constexpr const char* COIN_TEMPLATE = "Assets/Asset/Prefabs/Anim/CoinAnim.prefab";

    // Sets the sprite template's path.
    RewardAnimManager();

    static constexpr int CoinCount = 20;
    // The most sprites of one sprite or circle burst.
    static constexpr int _maxAnimCount = 20;
    static constexpr float CircleRadius = 200;
    static constexpr const char* SequenceId = "RewardAnim";

    // Service fields: the virtual file system, IUI, ICamera and IAudio.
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

    void PlayAnim(Core::Vector3 startPos, Core::Vector3 targetWorldPos, int32_t num,
                  Vexa::Effect::ERewardAnimIndex animType, float radius,
                  std::function<void(int32_t)> onStepComplete) override;
    // From _startPos.
    void PlayAnim(Core::Vector3 targetWorldPos, int32_t num, Vexa::Effect::ERewardAnimIndex animType, float radius,
                  std::function<void(int32_t)> onStepComplete);
    void PlayAnimBySpr(Core::Vector3 startPos, Core::Vector3 targetWorldPos, int32_t num,
                       std::shared_ptr<const Scene::Sprite> spr, float radius,
                       std::function<void(int32_t)> onStepComplete) override;
    void PlayCircleAnim(Core::Vector3 startPos, Core::Vector3 targetPos, int32_t number,
                        Vexa::Effect::ERewardAnimIndex animType, std::function<void(int32_t)> stepAction,
                        Async::CancellationToken ct) override;
    void PlayCircleAnim(Core::Vector3 startPos, Core::Vector3 targetPos, int32_t number,
                        std::shared_ptr<const Scene::Sprite> spr, std::function<void(int32_t)> stepAction,
                        Async::CancellationToken ct);
    // The reward sprites made so far (active ones are in a burst).
    const std::vector<Scene::ObjectRef>& Sprites() const { return *_listCoins; }

private:
    // A face by index or by sprite.
    struct Face {
        int32_t index = -1;
        std::shared_ptr<const Scene::Sprite> sprite;
        bool bySprite = false;
    };
    Vexa::Effect::RewardAnimComp* TakeSprite(const Face& face);
    Core::Vector3 ToParent(Core::Vector3 world) const;
    static std::vector<Core::Vector3> RandomPoints(Core::Vector3 center, int n, float radius);
    void SpriteBurst(Core::Vector3 startPos, Core::Vector3 targetWorldPos, int32_t num, const Face& face,
                     float radius, std::function<void(int32_t)> onStepComplete);
    void Go(Vexa::Effect::RewardAnimComp& sprite, int i, Core::Vector2 target, Core::Vector3 point);
    Async::Task<> CircleBurst(Core::Vector3 startPos, Core::Vector3 targetPos, int32_t number, Face face,
                              std::function<void(int32_t)> stepAction, Async::CancellationToken ct);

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
    std::shared_ptr<Norvik::Extra::Audio::IAudio> _audio;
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
    // The reward sprite template, RewardAnim of the UI effect templates.
    std::string _templatePath;
    // The sprite bursts' arrival callback and share: one pair for all bursts.
    std::function<void(int32_t)> _onStepAction;
    int32_t _stepCoin = 0;
    Core::Vector3 _startPos{0, 0, 0};
};

}  // namespace Game
