/*
 * Draws each directed link as one pooled sprite, placed on the midpoint of its ends and turned
 * along them. RentLine takes a line from the pool base class and files it in _linesMap under the
 * text key; ReturnLine and ReturnAllLines take it out again and hand it back. PreLoad has to
 * finish before the first RentLine, since CreateInstance builds lines from the template it loads.
 */
#include "game/line/LineController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace Game {

using Core::Vector3;

namespace {

// One decimal absorbs small float drift between drawing and returning, but ends that round alike
// share a key: 1.02 and 1.04 both read 1.0.
std::string VectorText(Vector3 v) {
    return Core::Format("({0:F1}, {1:F1}, {2:F1})", v.x, v.y, v.z);
}

}  // namespace

std::string LineController::Key(Vector3 start, Vector3 end) {
    return Core::Format("{0}-{1}", VectorText(start), VectorText(end));
}

// Example: straight up, from is (0, 1, 0) and its cross product with (1, 0, 0) is (0, 0, -1);
// against the axis that is +1, so the result is 90. Straight down gives -90.
float LineController::Angle(Vector3 start, Vector3 end) {
    const Vector3 from = end - start;
    const Vector3 to = Vector3::right();
    const Vector3 axis{0, 0, -1};
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0;
    }
    // Rounding can push the quotient just past 1, where acos would give NaN.
    const float cosine = std::clamp(Vector3::Dot(from, to) / denominator, -1.0f, 1.0f);
    const float unsigned_ = std::acos(cosine) * 180.0f / 3.14159265358979f;
    // A link along the x axis has no side: it counts as positive, so -x gives 180.
    const float side = Vector3::Dot(axis, Vector3::Cross(from, to));
    return side < 0 ? -unsigned_ : unsigned_;
}

LineController::LineController(App::Container& services)
    : LineController(services.Resolve<App::VirtualFileSystem>()) {}

LineController::LineController(std::shared_ptr<App::VirtualFileSystem> vfs) : _vfs(std::move(vfs)) {
    Line::RegisterType();
    Scene::GameObject& parent = Scene::GameObject::Create(ParentName);
    Scene::GameObject::DontDestroyOnLoad(parent);
    _parent = &parent;
}

LineController::~LineController() {
    // Must run here: once the base destructor starts, the OnClear override can no longer be
    // reached.
    Dispose();
}

Async::Task<> LineController::PreLoad(int preloadCount, int threshold, int /*x*/, int /*y*/) {
    if (!_vfs) {
        throw std::runtime_error("LineController: no virtual file system");
    }
    _asset = co_await Scene::Assets::LoadTemplateAsync(*_vfs, LinePath);
    _linesMap.clear();
    co_await PreloadAsync(preloadCount, threshold);
}

void LineController::RentLine(Vector3 start, Vector3 end, Core::Color color) {
    std::string key = Key(start, end);
    Line* line = nullptr;
    // Reuse the drawn line: renting a second would overwrite the map entry and leave the first on
    // screen with no key to return it by.
    if (auto it = _linesMap.find(key); it != _linesMap.end()) {
        Core::Log::Warning("LineController: the link " + key + " is drawn already");
        line = it->second;
    } else {
        line = Rent();
        if (line == nullptr) {
            Core::Log::Error("LineController: no line for the link " + key);
            return;
        }
    }
    line->Show(color);
    const Vector3 d = end - start;
    Scene::Transform& t = line->transform();
    t.SetPosition(start + d * 0.5f);
    t.SetEulerAngles({0, 0, Angle(start, end)});
    _linesMap[std::move(key)] = line;
}

void LineController::ReturnLine(Vector3 start, Vector3 end) {
    const std::string key = Key(start, end);
    auto it = _linesMap.find(key);
    if (it == _linesMap.end()) {
        Core::Log::Error("LineController: no line is drawn for the link " + key);
        return;
    }
    Return(it->second);
    _linesMap.erase(it);
}

void LineController::ReturnAllLines() {
    std::map<std::string, Line*> drawn;
    // Emptying the member first means Count is already 0 while the lines go back, and the loop
    // walks a map nothing else can change.
    drawn.swap(_linesMap);
    for (auto& [key, line] : drawn) {
        Return(line);
    }
}

void LineController::Dispose() {
    if (IsDisposed()) {
        return;
    }
    // Goes before the parent is destroyed, because OnClear destroys a line only while the parent
    // exists; the drawn lines then go with the parent.
    Rx::ObjectPool<Line>::Dispose();
    _linesMap.clear();
    _asset.reset();
    Scene::Assets::Release(LinePath);
    _vfs.reset();
    if (Scene::GameObject* parent = _parent.Get()) {
        Scene::GameObject::Destroy(parent);
    }
    _parent = nullptr;
}

Line* LineController::CreateInstance() {
    Scene::GameObject* parent = _parent.Get();
    if (!_asset || parent == nullptr) {
        Core::Log::Error("LineController: no line template (PreLoad has not run)");
        return nullptr;
    }
    Scene::GameObject* object = Scene::Instantiate(_asset, &parent->transform());
    if (object == nullptr) {
        return nullptr;
    }
    Line* line = object->GetComponent<Line>();
    if (line == nullptr) {
        Core::Log::Error(std::string("LineController: ") + LinePath + " has no Line");
        // line is null here, so the caller gets nullptr and no stray object stays under the
        // parent.
        Scene::GameObject::Destroy(object);
    }
    return line;
}

void LineController::OnBeforeRent(Line* line) {
    line->gameObject().SetActive(true);
}

void LineController::OnBeforeReturn(Line* line) {
    line->gameObject().SetActive(false);
}

void LineController::OnClear(Line* line) {
    // Lines live under "[Line]": once it is gone (scene teardown), so are they.
    if (_parent.Get() != nullptr) {
        Scene::GameObject::Destroy(&line->gameObject());
    }
}

}  // namespace Game
