/*
 * Plays a particle orb in three stages, each of which switches one system on, colours it, plays it
 * and puts it away through Finish. PlayFly hides all three systems, places the orb, then awaits
 * Wait and Fly in turn; PlayExplosion is not part of that chain and is awaited separately. The
 * stages use the system pointers without a null check, so Deserialize must have succeeded first.
 * Each wait carries the orb's destroy token, so a destroyed orb does not go on to Finish.
 */
#include "game/effect/LevelUpEffect.h"

#include <cmath>
#include <vector>

#include "game/consts/StageConst.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Delay.h"
#include "platform/core/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Game {

using Core::Color;
using Core::Vector3;

namespace {

// Goes one level deep: children without a particle system are skipped, and systems on
// grandchildren keep their colours.
void ColorSystemAndChildren(Scene::ParticleSystem& system, const Scene::ParticleColors& colors) {
    system.SetColorOverLifetime(colors);
    Scene::Transform& t = system.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (auto* child = t.GetChild(i)->gameObject().GetComponent<Scene::ParticleSystem>()) {
            child->SetColorOverLifetime(colors);
        }
    }
}

// d turned by degrees about the view axis (0, 0, 1): counter-clockwise on the board.
Vector3 Turn(Vector3 d, float degrees) {
    // The length of d is kept: (2, 0, 0) turned by 90 degrees gives about (0, 2, 0).
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {d.x * c - d.y * s, d.x * s + d.y * c, d.z};
}

Scene::ParticleSystem* RequireSystem(const nlohmann::json& fields, const Scene::InstanceContext& context,
                                     const char* key) {
    auto* system = context.ReadComponent<Scene::ParticleSystem>(fields, key);
    // Failing here, while the template's fields are read, keeps a null pointer from reaching the
    // stages.
    if (system == nullptr) {
        throw Scene::TemplateError(std::string("LevelUpEffect: field '") + key + "' is required");
    }
    return system;
}

}  // namespace

void LevelUpEffect::RegisterType() {
    if (!Scene::ComponentRegistry::IsRegistered("LevelUpEffect")) {
        Scene::ComponentRegistry::Register<LevelUpEffect>("LevelUpEffect");
    }
}

void LevelUpEffect::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(fields, {"explosion", "lighting", "explosion2"}, "LevelUpEffect");
    explosion = RequireSystem(fields, context, "explosion");
    lighting = RequireSystem(fields, context, "lighting");
    explosion2 = RequireSystem(fields, context, "explosion2");
}

void LevelUpEffect::ChangeColor(Scene::ParticleSystem& system, Color color) {
    ColorSystemAndChildren(system, {color, color});
}

void LevelUpEffect::ChangeColor2(Scene::ParticleSystem& system, Color color) {
    // Both ends share the same red, green and blue, so only the opacity changes: (1, 0.5, 0, 1)
    // starts as (1, 0.5, 0, 0).
    ColorSystemAndChildren(system, {{color.r, color.g, color.b, 0}, color});
}

void LevelUpEffect::Finish(Scene::ParticleSystem& system) {
    system.Stop(true);
    // Drops the particles still alive, which would otherwise show again when the pooled orb is
    // next used.
    system.Clear(true);
    system.gameObject().SetActive(false);
}

Async::Task<> LevelUpEffect::PlayFly(Vector3 start, Vector3 target, Color color, float durS) {
    explosion->gameObject().SetActive(false);
    lighting->gameObject().SetActive(false);
    explosion2->gameObject().SetActive(false);
    // Equal depths make the flight vector's z zero, so the bend points stay in the board plane
    // too.
    start.z = StageConst::NodeDepth;
    target.z = StageConst::NodeDepth;
    transform().SetPosition(start);
    co_await Wait(color);
    co_await Fly(start, target, color, durS);
}

Async::Task<> LevelUpEffect::Wait(Color color) {
    explosion->gameObject().SetActive(true);
    ChangeColor(*explosion, color);
    explosion->Play();
    co_await Async::Delay(ChargeMs, DestroyToken());
    Finish(*explosion);
}

Async::Task<> LevelUpEffect::Fly(Vector3 start, Vector3 target, Color color, float durS) {
    lighting->gameObject().SetActive(true);
    ChangeColor2(*lighting, color);
    lighting->Play();

    // Two bend points, each to a side drawn on its own: the path bends once or swings to both sides.
    Core::IRandom& random = Core::Randoms::Cosmetic();
    // Both bends are measured from start along the turned flight vector. With start (0, 0) and
    // target (10, 0), angle1 = 30 and r1 = 0.4 give about (3.46, 2); angle2 = -10 and r2 = 0.7
    // give about (6.89, -1.22), on the other side.
    const Vector3 d = target - start;
    const float u = random.Value();
    const float angle1 = u > 0.5f ? random.Range(-40.0f, -15.0f) : random.Range(15.0f, 40.0f);
    const float r1 = random.Range(0.222f, 0.555f);
    const Vector3 bend1 = start + Turn(d, angle1) * r1;
    const float u2 = random.Value();
    const float angle2 = u2 > 0.5f ? random.Range(-20.0f, -5.0f) : random.Range(5.0f, 20.0f);
    const float r2 = random.Range(0.555f, 0.888f);
    const Vector3 bend2 = start + Turn(d, angle2) * r2;

    const Async::CancellationToken token = DestroyToken();
    Tween::Tweener move = Tween::Path(transform(), {start, bend1, bend2, target}, durS, 10);
    co_await move.AwaitForCompletion(token);
    // A cancelled flight that returns normally must not pass for an arrival; throwing also keeps
    // Finish off a destroyed system.
    if (token.IsCancellationRequested()) {
        throw Async::OperationCanceled();
    }
    Finish(*lighting);
}

Async::Task<> LevelUpEffect::PlayExplosion(Color color) {
    explosion2->gameObject().SetActive(true);
    ChangeColor2(*explosion2, color);
    explosion2->Play();
    // Seconds become whole milliseconds, the fraction cut: 1.2345 s waits 1234 ms. Child particles
    // that outlast this are cleared by Finish.
    co_await Async::Delay(static_cast<int>(explosion2->duration() * 1000.0f), DestroyToken());
    Finish(*explosion2);
}

}  // namespace Game
