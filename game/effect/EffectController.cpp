/*
 * Plays the game's particle effects from pools of reusable instances. Inject supplies the file
 * system, Awake creates the pools, and Start loads a template for each pool and preloads
 * instances, so they must run in that order. Hint marks stay until stopped and are tracked by cell
 * in _nodeHits, while one-shot effects run as background tasks that rent an instance, place it,
 * play it and return it after its duration. The level-up orb is awaited by its caller during the
 * flight only; its explosion is left to a background task.
 */
#include "game/effect/EffectController.h"

#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Transform.h"

namespace Game {

using Core::Color;
using Core::Vector3;

namespace {

std::string EffectPath(const char* file) {
    return std::string(EffectController::EffectFolder) + file;
}

// Converts seconds to whole milliseconds, dropping any fraction: 1.25 s gives 1250. RunOneShot
// waits this long before returning an instance, so a child system that runs longer than the main
// one does not extend the wait.
int MainDurationMs(const Scene::ParticleSystem& system) {
    return static_cast<int>(system.duration() * 1000.0f);
}

}  // namespace

EffectController::EffectController() = default;

EffectController::~EffectController() {
    Dispose();
}

void EffectController::Inject(App::Container& services) {
    _vfs = services.Resolve<App::VirtualFileSystem>();
}

// The pools exist from here on but have no template until Start calls Init on them. The null
// checks in the Play methods therefore tell only whether this has run, not whether loading is
// complete.
void EffectController::Awake() {
    LevelUpEffect::RegisterType();
    _nodeHitPool = std::make_shared<NodeHitPool>();
    _boomEffectPool = std::make_shared<BoomEffectPool>();
    _mergeEffectPool = std::make_shared<MergeEffectPool>();
    _selectEffectPool = std::make_shared<SelectEffectPool>();
    _ppCardEffectPool = std::make_shared<PPCardEffectPool>();
    _amCardEffectPool = std::make_shared<AMCardEffectPool>();
    _levelUpEffectPool = std::make_shared<LevelUpEffectPool>();
    _confettiEffectPool = std::make_shared<ConfettiEffectPool>();
}

Async::Task<> EffectController::Start() {
    if (!_vfs) {
        throw std::runtime_error("EffectController: no virtual file system");
    }
    if (!_nodeHitPool) {
        throw std::runtime_error("EffectController: started before its wake-up");
    }
    App::VirtualFileSystem& vfs = *_vfs;
    // The eight loads are awaited together and their results are bound by position, so the names
    // on the left must keep the order of the calls: boom is sixth and receives
    // MagicNovaYellow.prefab. No pool is initialised until all the loads are done.
    auto [hint, merge, select, ppCard, amCard, boom, levelUp, confetti] = co_await Async::WhenAll(
        Scene::Assets::LoadTemplateAsync(vfs, EffectPath("EffNodeHint.prefab")),
        Scene::Assets::LoadTemplateAsync(vfs, EffectPath("NormalExplode.prefab")),
        Scene::Assets::LoadTemplateAsync(vfs, EffectPath("SelectEffect.prefab")),
        Scene::Assets::LoadTemplateAsync(vfs, EffectPath("MagicSoftExplosionBlue.prefab")),
        Scene::Assets::LoadTemplateAsync(vfs, EffectPath("MagicSoftExplosionOrange.prefab")),
        Scene::Assets::LoadTemplateAsync(vfs, EffectPath("MagicNovaYellow.prefab")),
        Scene::Assets::LoadTemplateAsync(vfs, EffectPath("NodeMinDesEffect.prefab")),
        Scene::Assets::LoadTemplateAsync(vfs, EffectPath("ConfettiFountainMagic.prefab")));

    // Each pool joins _disposableGroup right after its Init, and Dispose reaches only the pools in
    // that list. A new pool needs both steps.
    _nodeHitPool->Init(std::move(hint));
    _disposableGroup.push_back(_nodeHitPool);
    _mergeEffectPool->Init(std::move(merge));
    _disposableGroup.push_back(_mergeEffectPool);
    _selectEffectPool->Init(std::move(select));
    _disposableGroup.push_back(_selectEffectPool);
    _ppCardEffectPool->Init(std::move(ppCard));
    _disposableGroup.push_back(_ppCardEffectPool);
    _amCardEffectPool->Init(std::move(amCard));
    _disposableGroup.push_back(_amCardEffectPool);
    _boomEffectPool->Init(std::move(boom));
    _disposableGroup.push_back(_boomEffectPool);
    _levelUpEffectPool->Init(std::move(levelUp));
    _disposableGroup.push_back(_levelUpEffectPool);
    _confettiEffectPool->Init(std::move(confetti));
    _disposableGroup.push_back(_confettiEffectPool);

    // Copies: the pools outlive a disposal that happens while the preload waits.
    const std::shared_ptr<NodeHitPool> hitPool = _nodeHitPool;
    const std::shared_ptr<MergeEffectPool> mergePool = _mergeEffectPool;
    const std::shared_ptr<SelectEffectPool> selectPool = _selectEffectPool;
    const std::shared_ptr<PPCardEffectPool> ppPool = _ppCardEffectPool;
    const std::shared_ptr<AMCardEffectPool> amPool = _amCardEffectPool;
    const std::shared_ptr<LevelUpEffectPool> levelUpPool = _levelUpEffectPool;
    const std::shared_ptr<ConfettiEffectPool> confettiPool = _confettiEffectPool;
    // Each preload finishes before the next begins, so an exception in one leaves the later pools
    // without theirs.
    co_await hitPool->PreloadAsync(6, 1);
    co_await mergePool->PreloadAsync(3, 1);
    co_await selectPool->PreloadAsync(1, 1);
    co_await ppPool->PreloadAsync(3, 1);
    co_await amPool->PreloadAsync(3, 1);
    co_await levelUpPool->PreloadAsync(3, 1);
    co_await confettiPool->PreloadAsync(3, 1);
}

// Can be called repeatedly: the list is swapped into a local first, so the destructor finds
// nothing left to dispose after an earlier call. The pool members themselves stay set, which is
// why RunOneShot asks IsDisposed and does not rely on a null check.
void EffectController::Dispose() {
    _vfs.reset();
    _nodeHits.clear();
    std::vector<std::shared_ptr<IEffectPool>> pools;
    pools.swap(_disposableGroup);
    for (const std::shared_ptr<IEffectPool>& pool : pools) {
        pool->Dispose();
    }
}

void EffectController::ChangeColor(Scene::ParticleSystem& system, Color color) {
    LevelUpEffect::ChangeColor(system, color);
}

// ----------------------------------------------------------------------------------------- hint marks

void EffectController::PlayHitEffect(Core::Vector2Int cell, Vector3 position) {
    if (!_nodeHitPool) {
        Core::Log::Error("EffectController: PlayHitEffect before the wake-up");
        return;
    }
    // One mark per cell: a mark still standing there would otherwise play on for ever.
    StopHitEffect(cell);
    // The cell's old mark is already gone by now, so if no instance can be rented the cell is left
    // without a mark.
    Scene::ParticleSystem* effect = _nodeHitPool->Rent();
    if (effect == nullptr) {
        return;
    }
    effect->transform().SetPosition(position);
    effect->Play(true);
    // Remembered so that StopHitEffect can find the instance again; nothing else returns a hint
    // mark to its pool, as these have no timed end.
    _nodeHits[{cell.x, cell.y}] = effect;
}

void EffectController::StopHitEffect(Core::Vector2Int cell) {
    auto it = _nodeHits.find({cell.x, cell.y});
    if (it == _nodeHits.end()) {
        return;
    }
    // Get gives null if the instance has been destroyed in the meantime. The entry is erased
    // either way, so the cell does not keep a dead reference. _nodeHitPool needs no check here,
    // because an entry exists only after PlayHitEffect has found the pool set.
    Scene::ParticleSystem* effect = it->second.Get();
    _nodeHits.erase(it);
    if (effect != nullptr) {
        effect->Stop(true);
        _nodeHitPool->Return(effect);
    }
}

// ---------------------------------------------------------------------------------- one-shot effects

Async::Task<> EffectController::RunOneShot(std::shared_ptr<ParticleEffectPool> pool, Vector3 position,
                                           Coloring coloring, Color color, int delayMs,
                                           Async::CancellationToken token) {
    if (delayMs > 0) {
        co_await Async::Delay(delayMs, token);
    }
    // The controller may have been disposed during the delay. The shared pointer keeps the pool
    // object itself alive, so it can still be asked, and the effect is then dropped without an
    // error.
    if (pool->IsDisposed()) {
        co_return;
    }
    Scene::ParticleSystem* effect = pool->Rent();
    if (effect == nullptr) {
        throw std::runtime_error("EffectController: no effect instance to play");
    }
    // The instance can be destroyed while the task waits below, so it is looked up again through
    // this reference afterwards instead of through the raw pointer.
    const Scene::Ref<Scene::ParticleSystem> ref(effect);
    effect->transform().SetPosition(position);
    if (coloring == Coloring::SystemAndChildren) {
        ChangeColor(*effect, color);
    } else if (coloring == Coloring::SystemOnly) {
        // Gives the main system the same colour at both ends and leaves its children as they are,
        // unlike the branch above.
        effect->SetColorOverLifetime({color, color});
    }
    effect->Play(true);
    co_await Async::Delay(MainDurationMs(*effect), token);
    if (Scene::ParticleSystem* alive = ref.Get()) {
        pool->Return(alive);
    }
}

void EffectController::PlayOneShot(const std::shared_ptr<ParticleEffectPool>& pool, const char* what,
                                   Vector3 position, Coloring coloring, Color color, int delayMs) {
    // Logs and carries on, so a missing pool costs only the visual. PlayLevelUpEffect throws in
    // the same situation, because its caller awaits it.
    if (!pool) {
        Core::Log::Error(std::string("EffectController: ") + what + " before the wake-up");
        return;
    }
    // Returns without waiting for the effect to finish. The task holds its own shared pointer to
    // the pool, and its delays take the token of _tasks.
    _tasks.Start(RunOneShot(pool, position, coloring, color, delayMs, _tasks.Token()));
}

void EffectController::PlayMaxEffect(Vector3 position) {
    // Uses the same pool as PlayAMCardEffect, so a change to that pool or its prefab affects both.
    PlayOneShot(_amCardEffectPool, "PlayMaxEffect", position);
}

void EffectController::PlayMaxValueEffect(Vector3 position) {
    PlayOneShot(_boomEffectPool, "PlayMaxValueEffect", position);
}

void EffectController::PlayMergeEffect(Vector3 position, Color color) {
    // Tints the child systems as well, where PlaySelectEffect tints the main system alone. Both
    // wait ColoredEffectDelayMs before renting an instance.
    PlayOneShot(_mergeEffectPool, "PlayMergeEffect", position, Coloring::SystemAndChildren, color,
                ColoredEffectDelayMs);
}

void EffectController::PlaySelectEffect(Vector3 position, Color color) {
    PlayOneShot(_selectEffectPool, "PlaySelectEffect", position, Coloring::SystemOnly, color,
                ColoredEffectDelayMs);
}

void EffectController::PlayConfettiEffect(Vector3 position) {
    PlayOneShot(_confettiEffectPool, "PlayConfettiEffect", position);
}

void EffectController::PlayPPCardEffect(Vector3 position) {
    PlayOneShot(_ppCardEffectPool, "PlayPPCardEffect", position);
}

void EffectController::PlayAMCardEffect(Vector3 position) {
    PlayOneShot(_amCardEffectPool, "PlayAMCardEffect", position);
}

// -------------------------------------------------------------------------------------------- the orb

Async::Task<> EffectController::PlayLevelUpEffect(Vector3 start, Vector3 target, Color color) {
    // A local copy keeps the pool alive across the flight, and the same pointer is then handed on
    // to AfterLevelUp.
    const std::shared_ptr<LevelUpEffectPool> pool = _levelUpEffectPool;
    if (!pool) {
        throw std::runtime_error("EffectController: PlayLevelUpEffect before the wake-up");
    }
    LevelUpEffect* orb = pool->Rent();
    if (orb == nullptr) {
        throw std::runtime_error("EffectController: no level-up orb to play");
    }
    const Scene::Ref<LevelUpEffect> ref(orb);
    // The caller resumes once the orb has arrived. After this wait only ref is used, since the orb
    // may have been destroyed on the way.
    co_await orb->PlayFly(start, target, color, LevelUpFlySeconds);
    _tasks.Start(AfterLevelUp(pool, ref, color));
}

Async::Task<> EffectController::AfterLevelUp(std::shared_ptr<LevelUpEffectPool> pool,
                                             Scene::Ref<LevelUpEffect> orb, Color color) {
    if (LevelUpEffect* effect = orb.Get()) {
        co_await effect->PlayExplosion(color);
    }
    // Looked up a second time because the explosion is another wait during which the orb can
    // disappear; a destroyed orb is not returned to the pool.
    if (LevelUpEffect* effect = orb.Get()) {
        pool->Return(effect);
    }
}

}  // namespace Game
