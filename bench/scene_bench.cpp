// Scene benchmarks: instantiating a 60-object template, and one frame of 500 live objects with components.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/loop/MainLoop.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace {

// A small per-frame behaviour: reads and writes its transform, as tile and effect scripts do.
class Spinner : public Scene::Component {
public:
    // The position is read after the rotation is written back, and its x is added to sum, so each
    // frame pays for a get, a set and a further read whose result is kept in the object.
    void Update() override {
        Core::Vector3 e = transform().localEulerAngles();
        e.z += 1;
        transform().SetLocalEulerAngles(e);
        sum += transform().position().x;
    }
    float sum = 0;
};

// A screen-like template: root with 59 descendants (a header, and 8 rows of 7 cells with a label each,
// minus what the count needs), every object with a transform and most with a renderer.
std::string SixtyObjectTemplate() {
    std::string cells;
    // The count starts at 2 and a full row adds 8 (itself and 7 cells), so seven rows bring it to
    // 58. The eighth row makes 59 and its first cell 60, where both loops stop.
    int objects = 1 + 1;  // root, header
    std::string rows;
    for (int r = 0; objects < 60; ++r) {
        std::string row = R"({"name": "Row)" + std::to_string(r) + R"(", "transform": {"position": [0, )" +
                          std::to_string(r) + R"(, 0]}, "children": [)";
        ++objects;
        bool first = true;
        for (int c = 0; c < 7 && objects < 60; ++c) {
            // The comma goes before every cell but the first, because JSON allows none after the
            // last element.
            row += (first ? "" : ",");
            first = false;
            row += R"({"name": "Cell)" + std::to_string(c) +
                   R"(", "transform": {"position": [1.8, 0, 0]}, "components": [
                       {"type": "SpriteRenderer", "fields": {"sprite": {"name": "cell", "width": 180, "height": 180},
                        "color": "#FFFFFF", "sortingOrder": 2}},
                       {"type": "Spinner"}]})";
            ++objects;
        }
        row += "]}";
        rows += (rows.empty() ? "" : ",") + row;
    }
    // The variable paths need Header and Row0/Cell0 to exist. The first pass of the row loop
    // creates the latter, and it also means that the comma after Header is followed by at least
    // one row.
    return R"({"name": "Screen", "components": [{"type": "SortingGroup", "fields": {"sortingOrder": 1}}],
               "variables": [{"name": "header", "path": "Header"}, {"name": "first", "path": "Row0/Cell0", "component": "SpriteRenderer"}],
               "children": [{"name": "Header", "components": [{"type": "SpriteRenderer"}]},)" +
           rows + "]}";
}

void BM_InstantiateTemplate60(benchmark::State& state) {
    // Declared before the scene that is built on it, so that the scene, destroyed in reverse
    // order, goes first.
    Loop::MainLoop loop;
    Scene::SceneManager scene(loop);
    // The template names this component only by the text "Spinner", so the name is registered
    // before the template is parsed and instantiated.
    Scene::ComponentRegistry::Register<Spinner>("Spinner");
    Core::Result<std::shared_ptr<const Scene::Template>> t =
        Scene::Template::Parse(SixtyObjectTemplate(), "bench.prefab");
    // The count is checked too, since the reported figure stands for exactly 60 objects; t is
    // dereferenced only once ok() has passed.
    if (!t.ok() || (*t)->objectCount() != 60) {
        state.SkipWithError("template did not parse to 60 objects");
        return;
    }
    Scene::GameObject& parent = Scene::GameObject::Create("[Screens]");
    for (auto _ : state) {
        Scene::GameObject* o = Scene::Instantiate(*t, &parent.transform());
        benchmark::DoNotOptimize(o);
        // Destroying the copy and running a frame happen with the timer stopped, so only
        // Instantiate is measured.
        state.PauseTiming();
        Scene::GameObject::Destroy(o);
        loop.RunFrame();
        state.ResumeTiming();
    }
    state.counters["objects"] = 60;
}
BENCHMARK(BM_InstantiateTemplate60);

void BM_Frame500Objects(benchmark::State& state) {
    Loop::MainLoop loop;
    Scene::SceneManager scene(loop);
    Scene::GameObject& root = Scene::GameObject::Create("[Node]");
    for (int i = 0; i < 500; ++i) {
        Scene::GameObject& o = Scene::GameObject::Create("Node", &root.transform());
        // A grid of 5 columns and 100 rows; i / 5 is an integer division. Object 7 lands in column
        // 2, row 1, at (3.6, 1.8, 10).
        o.transform().SetLocalPosition(
            {static_cast<float>(i % 5) * 1.8f, static_cast<float>(i / 5) * 1.8f, 10});
        o.AddComponent<Scene::SpriteRenderer>();
        o.AddComponent<Spinner>();
    }
    loop.RunFrame();  // every Start runs here
    for (auto _ : state) {
        loop.RunFrame();
    }
    state.counters["objects"] = 500;
    state.counters["components"] = static_cast<double>(scene.componentCount());
}
BENCHMARK(BM_Frame500Objects);

}  // namespace

BENCHMARK_MAIN();
