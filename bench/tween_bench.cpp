// One frame of the tween manager with 500 running tweens (goal: under 100 us on one core).
// The tweens loop forever so every frame does the full work; the frame also runs the (empty) scene.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/loop/MainLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr int kTweens = 500;

// Moves only: the plainest case.
void BM_TweenFrame500Moves(benchmark::State& state) {
    Loop::MainLoop loop;
    Scene::SceneManager scene(loop);
    for (int i = 0; i < kTweens; ++i) {
        auto& o = Scene::GameObject::Create("T");
        Tween::LocalMove(o.transform(), {float(i), 1, 0}, 0.5f + 0.001f * float(i))
            .SetLoops(-1, Tween::LoopType::Yoyo);
    }
    loop.RunFrames(2);
    for (auto _ : state) {
        loop.RunFrame();
    }
    state.counters["tweens"] = Tween::ActiveCount();
}
BENCHMARK(BM_TweenFrame500Moves)->Unit(benchmark::kMicrosecond);

// What a busy board and a coin burst run: moves, scales, fades, punches, shakes and sequences.
void BM_TweenFrame500Mixed(benchmark::State& state) {
    Loop::MainLoop loop;
    Scene::SceneManager scene(loop);
    int made = 0;
    while (made < kTweens) {
        auto& o = Scene::GameObject::Create("T");
        auto* r = o.AddComponent<Scene::SpriteRenderer>();
        const float d = 0.3f + 0.0007f * static_cast<float>(made);
        switch (made % 6) {
            case 0:
                Tween::Move(o.transform(), {3, 4, 0}, d).SetLoops(-1, Tween::LoopType::Yoyo);
                break;
            case 1:
                Tween::Scale(o.transform(), 1.1f, d).SetLoops(-1, Tween::LoopType::Yoyo);
                break;
            case 2:
                Tween::Fade(*r, 0, d).SetLoops(-1, Tween::LoopType::Yoyo);
                break;
            case 3:
                Tween::PunchScale(o.transform(), {0.2f, 0.2f, 0.2f}, d, 10, 1).SetLoops(-1);
                break;
            case 4:
                Tween::ShakePosition(o.transform(), d, {0.1f, 0.1f, 0}, 30, 45, true).SetLoops(-1);
                break;
            default:  // a coin flight: move, joined scale, callback, shrink; counts as one top-level tween
                Tween::NewSequence()
                    .Append(Tween::Move(o.transform(), {5, 5, 0}, d))
                    .Insert(0, Tween::Scale(o.transform(), 0.9f, d))
                    .AppendCallback([] {})
                    .Append(Tween::Scale(o.transform(), 0.f, 0.2f))
                    .SetLoops(-1);
                break;
        }
        ++made;
    }
    loop.RunFrames(2);
    for (auto _ : state) {
        loop.RunFrame();
    }
    state.counters["tweens"] = Tween::ActiveCount();
}
BENCHMARK(BM_TweenFrame500Mixed)->Unit(benchmark::kMicrosecond);

// The same frame without tweens: what the loop and scene cost on their own.
void BM_FrameWithoutTweens(benchmark::State& state) {
    Loop::MainLoop loop;
    Scene::SceneManager scene(loop);
    for (int i = 0; i < kTweens; ++i) {
        Scene::GameObject::Create("T").AddComponent<Scene::SpriteRenderer>();
    }
    loop.RunFrames(2);
    for (auto _ : state) {
        loop.RunFrame();
    }
}
BENCHMARK(BM_FrameWithoutTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
