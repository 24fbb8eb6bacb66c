/*
 * Plays a coin's birth and flight as tweens and turns its logo by counting frames. PlayBornAnim
 * shows the face and stores the type, which PlayMoveAnim reads to decide whether the logo spins.
 * The flight is kept in _seq so that OnDisable can finish it, while Update carries the spin on
 * until spinLeft_ reaches 0. Both animations wait through Await, so their callers see a
 * cancellation as a normal end.
 */
#include "features/rewardanim/CoinAnim.h"

#include <cmath>

#include "framework/audio/IAudio.h"
#include "framework/extra/Services.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Game::Effect {

namespace {

// Awaits the tween; a cancellation kills it where it stands and ends quietly.
Async::Task<> Await(Tween::Handle tween, Async::CancellationToken ct) {
    const bool cancelled = co_await Async::SuppressCancel(tween.AwaitForCompletion(ct));
    if (cancelled) {
        tween.Kill(false);
    }
}

}  // namespace

void CoinAnim::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"logo", "ppGo", "amGo", "coinGo", "fragGo"}, "CoinAnim");
    if (Scene::GameObject* o = context.ReadObject(fields, "logo")) {
        logo = &o->transform();
    }
    ppGo = context.ReadObject(fields, "ppGo");
    amGo = context.ReadObject(fields, "amGo");
    coinGo = context.ReadObject(fields, "coinGo");
    fragGo = context.ReadObject(fields, "fragGo");
}

Async::Task<> CoinAnim::PlayBornAnim(Core::Vector3 targetPos, AnimType type, Async::CancellationToken ct) {
    _type = type;
    const std::pair<Scene::GameObject*, AnimType> faces[] = {
        {ppGo, AnimType::PP}, {amGo, AnimType::AM}, {coinGo, AnimType::COIN}, {fragGo, AnimType::FRAG}};
    for (const auto& [face, faceType] : faces) {
        if (face != nullptr) {
            face->SetActive(faceType == type);
        }
    }
    // A finished flight leaves the coin at scale 0, so a reused coin must be set back to full size
    // here.
    transform().SetLocalScale({1, 1, 1});
    co_await Await(Tween::Move(transform(), targetPos, BornSeconds), ct);
}

Async::Task<> CoinAnim::PlayMoveAnim(Core::Vector3 targetPos, Async::CancellationToken ct) {
    if (auto audio = Norvik::Extra::Services::Find<Norvik::Extra::Audio::IAudio>()) {
        audio->SimplePlaySound("pp_fly", 0, "mp3");
    }
    if (_type != AnimType::FRAG) {
        PlayImageAnim();
    }
    _seq = Tween::NewSequence();
    _seq.Append(Tween::Move(transform(), targetPos, MoveSeconds));
    // Inserted at time 0, so the scaling runs alongside the move instead of after it. ReachTarget
    // then comes at 1.2 seconds, and the final shrink ends at 1.4.
    _seq.Insert(0, Tween::Scale(transform(), 0.9f, MoveSeconds).SetEase(Curve));
    _seq.AppendCallback([this] { ReachTarget(); });
    _seq.Append(Tween::Scale(transform(), 0.0f, ShrinkSeconds));
    _seq.SetLink(gameObject());
    co_await Await(_seq, ct);
}

void CoinAnim::PlayImageAnim() {
    if (!isActiveAndEnabled()) {
        return;  // as a routine would be refused
    }
    spinLeft_ = SpinFrames;
    const Loop::MainLoop* loop = Loop::MainLoop::Current();
    // Remembers the frame of the first turn, so that an Update in that same frame does not turn
    // the logo a second time.
    spinStartFrame_ = loop != nullptr ? loop->FrameCount() : -1;
    SpinLogo();
}

void CoinAnim::Update() {
    const Loop::MainLoop* loop = Loop::MainLoop::Current();
    if (spinLeft_ > 0 && loop != nullptr && loop->FrameCount() != spinStartFrame_) {
        SpinLogo();
    }
}

void CoinAnim::SpinLogo() {
    if (logo == nullptr) {
        spinLeft_ = 0;
        return;
    }
    const Core::Vector3 euler = logo->localEulerAngles();
    // fmod keeps the sign: from 5 degrees the new angle is -7. A full spin of 60 turns covers 720
    // degrees, which is two rounds.
    logo->SetLocalEulerAngles({0, std::fmod(euler.y - 12.0f, 360.0f), 0});
    --spinLeft_;
}

void CoinAnim::OnDisable() {
    // Cleared so that a coin enabled again does not carry on with an old spin.
    spinLeft_ = 0;
    // A coin returned mid-flight lands at once: at the target, scale 0.
    if (_seq.IsActive()) {
        _seq.Kill(true);
    }
}

}  // namespace Game::Effect
