#pragma once
// EffectController: the board's pooled particle effects (IEffect), a game controller.
//
// Wake-up creates the eight pools, empty; the start loads their templates from
// "Assets/Asset/Prefabs/Effect/" together, gives each pool its template and root, and preloads them one
// after another at one instance a frame (the nova pool is not preloaded). Every effect is rented, played
// and given back to its pool by the controller; callers hold no instance. Disposal disposes the pools in
// the order they were registered. Needs a live Scene::SceneManager. Main thread only.
//
// A one-shot effect that fails (played before the start, a broken template) reports to the error log;
// its caller has moved on already.

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/effect/EffectPools.h"
#include "game/effect/IEffect.h"
#include "platform/async/TaskScope.h"
#include "platform/scene/Object.h"

namespace App {
class Container;
class VirtualFileSystem;
}  // namespace App

namespace Game {

class EffectController final : public IEffect {
public:
    static constexpr const char* EffectFolder = "Assets/Asset/Prefabs/Effect/";
    // Merge and select effects show this long after the call.
    static constexpr int ColoredEffectDelayMs = 30;
    // The orb's flight, in seconds.
    static constexpr float LevelUpFlySeconds = 0.333f;

    EffectController();
    ~EffectController() override;

    // Service fields: the virtual file system.
    void Inject(App::Container& services);
    void SetFileSystem(std::shared_ptr<App::VirtualFileSystem> vfs) { _vfs = std::move(vfs); }

    void Awake() override;
    // Fails (Scene::AssetError) when a template does not load; nothing is preloaded then.
    Async::Task<> Start() override;
    void Dispose() override;

    void PlayHitEffect(Core::Vector2Int cell, Core::Vector3 position) override;
    void StopHitEffect(Core::Vector2Int cell) override;
    void PlayMaxEffect(Core::Vector3 position) override;
    void PlayMaxValueEffect(Core::Vector3 position) override;
    void PlayMergeEffect(Core::Vector3 position, Core::Color color) override;
    void PlaySelectEffect(Core::Vector3 position, Core::Color color) override;
    void PlayConfettiEffect(Core::Vector3 position) override;
    void PlayPPCardEffect(Core::Vector3 position) override;
    void PlayAMCardEffect(Core::Vector3 position) override;
    Async::Task<> PlayLevelUpEffect(Core::Vector3 start, Core::Vector3 target, Core::Color color) override;

    // Constant colour on the system and its direct child systems.
    static void ChangeColor(Scene::ParticleSystem& system, Core::Color color);

    // The pools, for tests (nullptr before the wake-up).
    const std::shared_ptr<NodeHitPool>& HitPool() const { return _nodeHitPool; }
    const std::shared_ptr<BoomEffectPool>& BoomPool() const { return _boomEffectPool; }
    const std::shared_ptr<MergeEffectPool>& MergePool() const { return _mergeEffectPool; }
    const std::shared_ptr<SelectEffectPool>& SelectPool() const { return _selectEffectPool; }
    const std::shared_ptr<PPCardEffectPool>& PPCardPool() const { return _ppCardEffectPool; }
    const std::shared_ptr<AMCardEffectPool>& AMCardPool() const { return _amCardEffectPool; }
    const std::shared_ptr<LevelUpEffectPool>& LevelUpPool() const { return _levelUpEffectPool; }
    const std::shared_ptr<ConfettiEffectPool>& ConfettiPool() const { return _confettiEffectPool; }
    // Hint marks playing now.
    int HitCount() const { return static_cast<int>(_nodeHits.size()); }

private:
    enum class Coloring {
        None,
        SystemAndChildren,  // the merge burst
        SystemOnly,         // the select sparkle
    };

    // Rent, place, colour, play, wait the main duration, give back.
    static Async::Task<> RunOneShot(std::shared_ptr<ParticleEffectPool> pool, Core::Vector3 position,
                                    Coloring coloring, Core::Color color, int delayMs,
                                    Async::CancellationToken token);
    // Starts RunOneShot; nothing but a log line before the wake-up.
    void PlayOneShot(const std::shared_ptr<ParticleEffectPool>& pool, const char* what,
                     Core::Vector3 position, Coloring coloring = Coloring::None,
                     Core::Color color = {1, 1, 1, 1}, int delayMs = 0);
    // The orb's arrival burst, then back to its pool.
    static Async::Task<> AfterLevelUp(std::shared_ptr<LevelUpEffectPool> pool, Scene::Ref<LevelUpEffect> orb,
                                      Core::Color color);

    std::shared_ptr<App::VirtualFileSystem> _vfs;
    std::shared_ptr<NodeHitPool> _nodeHitPool;
    std::shared_ptr<BoomEffectPool> _boomEffectPool;
    std::shared_ptr<MergeEffectPool> _mergeEffectPool;
    std::shared_ptr<SelectEffectPool> _selectEffectPool;
    std::shared_ptr<PPCardEffectPool> _ppCardEffectPool;
    std::shared_ptr<AMCardEffectPool> _amCardEffectPool;
    std::shared_ptr<LevelUpEffectPool> _levelUpEffectPool;
    std::shared_ptr<ConfettiEffectPool> _confettiEffectPool;
    std::map<std::pair<int, int>, Scene::Ref<Scene::ParticleSystem>> _nodeHits;
    std::vector<std::shared_ptr<IEffectPool>> _disposableGroup;
    // Started here and not awaited; they end with this object.
    Async::TaskScope _tasks;
};

}  // namespace Game
