#pragma once
// The board's effect pools: one per effect template, each with its own root object. The particle pools
// stop and clear an instance (with its children) when it comes back; the orb pool does not.

#include <memory>

#include "game/effect/EffectPool.h"
#include "game/effect/LevelUpEffect.h"
#include "platform/scene/ParticleSystem.h"

namespace Game {

// A pool of particle-system effects.
class ParticleEffectPool : public EffectPool<Scene::ParticleSystem> {
protected:
    void ResetInstance(Scene::ParticleSystem& system) override {
        system.Stop(true);
        system.Clear(true);
    }
};

// Hint marks: "[NodeHit]".
class NodeHitPool final : public ParticleEffectPool {
public:
    void Init(std::shared_ptr<const Scene::Template> asset) {
        ParticleEffectPool::Init(std::move(asset), "NodeHit");
    }
};

// Merge bursts: "[MergeEffect]".
class MergeEffectPool final : public ParticleEffectPool {
public:
    void Init(std::shared_ptr<const Scene::Template> asset) {
        ParticleEffectPool::Init(std::move(asset), "MergeEffect");
    }
};

// Select sparkles: "[SelectEffect]".
class SelectEffectPool final : public ParticleEffectPool {
public:
    void Init(std::shared_ptr<const Scene::Template> asset) {
        ParticleEffectPool::Init(std::move(asset), "SelectEffect");
    }
};

// PayPal card bursts: "[PPCardEffect]".
class PPCardEffectPool final : public ParticleEffectPool {
public:
    void Init(std::shared_ptr<const Scene::Template> asset) {
        ParticleEffectPool::Init(std::move(asset), "PPCardEffect");
    }
};

// Amazon card bursts, also the 2048 burst at the merge target: "[AMCardEffect]".
class AMCardEffectPool final : public ParticleEffectPool {
public:
    void Init(std::shared_ptr<const Scene::Template> asset) {
        ParticleEffectPool::Init(std::move(asset), "AMCardEffect");
    }
};

// The nova at the board centre after a 2048: "[BoomEffect]".
class BoomEffectPool final : public ParticleEffectPool {
public:
    void Init(std::shared_ptr<const Scene::Template> asset) {
        ParticleEffectPool::Init(std::move(asset), "BoomEffect");
    }
};

// Confetti after a 2048: "[ConfettiEffect]".
class ConfettiEffectPool final : public ParticleEffectPool {
public:
    void Init(std::shared_ptr<const Scene::Template> asset) {
        ParticleEffectPool::Init(std::move(asset), "ConfettiEffect");
    }
};

// Level-up orbs: "[LevelUpEffect]". The orb switches its own systems off; nothing to reset.
class LevelUpEffectPool final : public EffectPool<LevelUpEffect> {
public:
    void Init(std::shared_ptr<const Scene::Template> asset) {
        EffectPool<LevelUpEffect>::Init(std::move(asset), "LevelUpEffect");
    }
};

}  // namespace Game
