/*
 * Moves a ball through its life: parked, tumbling in the drum, released, faded and parked again.
 * Sleep and WakeUp switch the body between static and dynamic, and the Start methods restore
 * whatever the last fade or release changed. A release is shared between two parts joined by
 * _becomeRewardBall: BecomeRewardBall sets the flag and waits, while FixedStep steers the fall and
 * clears it on landing. The waiting task then fades the ball and recycles it.
 */
#include "minigames/lotto/machine/LottoPhyBall.h"

#include <algorithm>
#include <span>

#include <nlohmann/json.hpp>

#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/scene/Fields.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Transform.h"
#include "platform/tween/UiTweens.h"

namespace Game::Lotto {

namespace {
constexpr float kRadius = 30.f;
// A released ball's collider has twice the drum radius; StartPhy and StartSpecial set it back to
// 30.
constexpr float kRewardRadius = 60.f;
constexpr float kFallSpeed = 1.5f;
// Length of the cast that looks for a landing place, so the ball stops just before or at contact.
constexpr float kLandingCast = 0.5f;
constexpr float kMaxSpin = 250.f;
const Core::Vector3 kParked{1000.f, 1000.f, 1000.f};
}  // namespace

void LottoPhyBall::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"_yellow", "_red"}, "LottoPhyBall");
    if (auto it = fields.find("_yellow"); it != fields.end()) {
        _yellow = context.ReadSprite(*it);
    }
    if (auto it = fields.find("_red"); it != fields.end()) {
        _red = context.ReadSprite(*it);
    }
}

// Builds the tree by hand, taking only name, layer, scale and sprites from the model. Number and
// position stay unset until StartPhy.
LottoPhyBall* LottoPhyBall::CreateCopy(const LottoPhyBall& model, Scene::Transform& parent) {
    const Scene::GameObject& from = model.gameObject();
    Scene::GameObject& ball = Scene::GameObject::Create(from.name(), &parent, Scene::TransformKind::Rect);
    ball.SetLayer(from.layer());
    ball.transform().SetLocalScale(from.transform().localScale());
    ball.AddComponent<::UI::Image>();
    Scene::GameObject& label = Scene::GameObject::Create("Text", &ball.transform(), Scene::TransformKind::Rect);
    label.AddComponent<::UI::Text>();
    auto* body = ball.AddComponent<Physics::Rigidbody2D>();
    // Static from the start, so the new body cannot drift before WakeUp makes it dynamic.
    body->SetBodyType(Physics::BodyType::Static);
    ball.AddComponent<Physics::CircleCollider2D>()->SetRadius(kRadius);
    // Added after the image, label, body and collider, because Awake looks all four up and keeps
    // the pointers.
    auto* copy = ball.AddComponent<LottoPhyBall>();
    copy->_yellow = model._yellow;
    copy->_red = model._red;
    return copy;
}

void LottoPhyBall::Awake() {
    _text = gameObject().GetComponentInChildren<::UI::Text>(true);
    _rigidbody = gameObject().GetComponent<Physics::Rigidbody2D>();
    _collider = gameObject().GetComponent<Physics::CircleCollider2D>();
    _image = gameObject().GetComponent<::UI::Image>();
    _filterRewardBall = Physics::ContactFilter::Mask(Physics::Layers::GetMask({"UIRewardBall"}));
    if (Loop::MainLoop* loop = Loop::MainLoop::Current()) {
        // The callback captures this, so OnDestroy must drop the subscription before the ball goes
        // away. Landings are noticed only through this step.
        _fixed = loop->AddFixedUpdate([this] { FixedStep(); });
    }
    Sleep();
}

void LottoPhyBall::OnDestroy() {
    _fixed.Reset();
}

const std::string& LottoPhyBall::Number() const {
    // A static empty string gives the returned reference something lasting to point at when there
    // is no label.
    static const std::string none;
    return _text ? _text->text() : none;
}

// Freezes the ball by making its body static; _isSleep is the ball's own flag, set even when there
// is no body.
void LottoPhyBall::Sleep() {
    _isSleep = true;
    if (_rigidbody) {
        _rigidbody->SetBodyType(Physics::BodyType::Static);
        _rigidbody->SetGravityScale(0.f);
    }
}

void LottoPhyBall::WakeUp() {
    if (_rigidbody) {
        _rigidbody->SetBodyType(Physics::BodyType::Dynamic);
        _rigidbody->SetMass(1.f);
        // Continuous detection keeps a fast ball from passing through the thin drum wall or the
        // rod between two steps.
        _rigidbody->SetContinuous(true);
        _rigidbody->SetGravityScale(1.f);
    }
    _isSleep = false;
}

void LottoPhyBall::Recycle() {
    // A released ball is still on "UIRewardBall"; without this it would miss the other balls when
    // reused.
    gameObject().SetLayer(Scene::LayerMask::NameToLayer("UIBall"));
    transform().SetPosition(kParked);
    // With the flag clear, FixedStep leaves the ball alone.
    _becomeRewardBall = false;
    if (_image) {
        _image->SetEnabled(false);
    }
    if (_text) {
        _text->SetEnabled(false);
    }
    Sleep();
}

// Changes the body's material in place and creates one only when the body has none. A ball that
// made its own can therefore become dull on release without altering the others.
void LottoPhyBall::SetMaterial(float bounciness, float friction) {
    if (!_rigidbody) {
        return;
    }
    std::shared_ptr<Physics::PhysicsMaterial> material = _rigidbody->sharedMaterial();
    if (!material) {
        material = std::make_shared<Physics::PhysicsMaterial>("LottoPhyBall");
        _rigidbody->SetSharedMaterial(material);
    }
    material->SetBounciness(bounciness);
    material->SetFriction(friction);
}

void LottoPhyBall::StartPhy(const std::string& num, Core::Vector3 pos, float bounciness, float friction) {
    if (_text) {
        _text->SetText(num);
        // A release fades label and image to alpha 0, so a reused ball needs full alpha again as
        // well as being enabled.
        _text->SetColor({1.f, 1.f, 1.f, 1.f});
        _text->SetEnabled(true);
    }
    if (_image) {
        _image->SetSprite(_yellow);
        _image->SetColor({1.f, 1.f, 1.f, 1.f});
        _image->SetEnabled(true);
    }
    if (_collider) {
        _collider->SetRadius(kRadius);
    }
    gameObject().SetName(num);
    transform().SetLocalPosition(pos);
    SetMaterial(bounciness, friction);
    WakeUp();
}

// Meant for balls that already carry a number: text and object name are kept, so RollOnce can
// still match the ball to its entry.
void LottoPhyBall::StartSpecial(Core::Vector3 pos, float bounciness, float friction) {
    if (_image) {
        _image->SetSprite(_red);
        _image->SetColor({1.f, 1.f, 1.f, 1.f});
        _image->SetEnabled(true);
    }
    if (_text) {
        _text->SetColor({1.f, 1.f, 1.f, 1.f});
        _text->SetEnabled(true);
    }
    if (_collider) {
        _collider->SetRadius(kRadius);
    }
    transform().SetLocalPosition(pos);
    transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
    SetMaterial(bounciness, friction);
    WakeUp();
}

// Does not wake the body itself, so the ball must already be awake from StartPhy or StartSpecial.
Async::Task<> LottoPhyBall::BecomeRewardBall(Core::Vector2 exitPos, Scene::Transform& parent) {
    gameObject().SetLayer(Scene::LayerMask::NameToLayer("UIRewardBall"));
    transform().SetParent(&parent, true);
    // Starts 50 units under the exit: an exit at (0, -300) places the ball at (0, -350).
    transform().SetLocalPosition({exitPos.x, exitPos.y - 50.f, 0.f});
    SetMaterial(0.f, 0.24f);
    if (_collider) {
        _collider->SetRadius(kRewardRadius);
    }
    Core::Log::Info(std::string("----> _becomeRewardBall : ") + (_becomeRewardBall ? "True" : "False"));
    _becomeRewardBall = true;
    const Async::CancellationToken token = DestroyToken();
    if (_image) {
        _image->SetColor({1.f, 1.f, 1.f, 0.f});
        Tween::Fade(*_image, 1.f, 0.233f).SetLink(gameObject());
    }
    // FixedStep clears the flag when the ball lands; the token ends the wait if the ball is
    // destroyed first.
    co_await Async::WaitUntil([this] { return !_becomeRewardBall; }, token);
    if (_text) {
        // Not awaited: the image fade below has the same length, so waiting for that one covers
        // both.
        Tween::Fade(*_text, 0.f, 0.133f).SetLink(gameObject());
    }
    if (_image) {
        co_await Tween::Fade(*_image, 0.f, 0.133f).SetLink(gameObject()).AwaitForCompletion(token);
    }
    Recycle();
}

void LottoPhyBall::FixedStep() {
    if (!_becomeRewardBall || !_rigidbody || !_collider) {
        return;
    }
    // Gravity is overridden: a released ball sinks at a fixed speed and stops on what it meets.
    const Core::Vector2 v = _rigidbody->velocity();
    // v was read before this overwrite, so the cast below looks along the motion left by the last
    // physics step, while the ball is set to sink at 1.5 whatever it had before.
    _rigidbody->SetVelocity(Core::Vector2::down() * kFallSpeed);
    _rigidbody->SetAngularVelocity(std::clamp(_rigidbody->angularVelocity(), -kMaxSpin, kMaxSpin));
    if (_collider->Cast(v.normalized(), std::span(_results), kLandingCast, _filterRewardBall) > 0) {
        // The static body holds the ball where it landed, and clearing the flag lets
        // BecomeRewardBall go on to its fade.
        Sleep();
        _becomeRewardBall = false;
    }
}

}  // namespace Game::Lotto
