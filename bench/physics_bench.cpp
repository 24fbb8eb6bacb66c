// One fixed step of the lottery drum: 60 balls tumbling in a chain-walled drum stirred by a rod.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/World.h"

namespace {

void BM_PhysicsDrumStep60Balls(benchmark::State& state) {
    using namespace Physics;
    World world;
    constexpr float kRadius = 400.f;

    std::vector<Core::Vector2> wall;
    for (int i = 0; i < 64; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / 64;
        wall.push_back({kRadius * std::cos(a), kRadius * std::sin(a)});
    }
    BodyDef drumDef;
    drumDef.type = BodyType::Kinematic;
    drumDef.bullet = true;
    drumDef.material = std::make_shared<PhysicsMaterial>("LottoPhyCircle", 0.f, 0.05f);
    world.CreateBody(drumDef)->CreateCollider(ColliderDef::Chain(wall, true));

    BodyDef rodDef;
    rodDef.type = BodyType::Kinematic;
    rodDef.angularVelocity = 359.f / 1.8f;
    rodDef.material = std::make_shared<PhysicsMaterial>("LottoPhyRod", 0.f, 0.f);
    // The rod is built from short pieces, as the template's rod is from its child colliders: one long
    // box would, turning, cover the whole drum with its bounding box and keep every ball in continuous
    // checks against it.
    Body* rod = world.CreateBody(rodDef);
    for (int i = 0; i < 4; ++i) {
        rod->CreateCollider(ColliderDef::Box({150.f, 30.f}, {-225.f + 150.f * static_cast<float>(i), 0.f}));
    }

    auto ballMaterial = std::make_shared<PhysicsMaterial>("LottoPhyBall", 0.84f, 0.1f);
    for (int i = 0; i < 60; ++i) {
        BodyDef def;
        def.position = {-250.f + 70.f * static_cast<float>(i % 8),
                        -250.f + 70.f * static_cast<float>(i / 8) * 0.9f + static_cast<float>(i % 2) * 5.f};
        def.bullet = state.range(0) != 0;
        def.material = ballMaterial;
        def.mass = 1.f;
        Body* ball = world.CreateBody(def);
        ball->CreateCollider(ColliderDef::Circle(30.f));
    }
    for (int i = 0; i < 150; ++i) {  // three seconds: the balls are tumbling, not falling in
        world.Step(0.02f);
    }
    for (auto _ : state) {
        world.Step(0.02f);
    }
    int awake = 0;
    for (const auto& body : world.Bodies()) {
        awake += body->IsAwake();
    }
    state.counters["awake_bodies"] = awake;
}
BENCHMARK(BM_PhysicsDrumStep60Balls)->ArgName("bullet_balls")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
