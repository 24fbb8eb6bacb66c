#pragma once
// LineController: the pool of link lines (ILine), keyed by the directed link "{start}-{end}".
//
// Owns every line, drawn or idle: lines are children of the root "[Line]" (kept across scene loads),
// made from the template "Assets/Asset/Prefabs/Game/Line.prefab". A returned line is only deactivated:
// it keeps its colour and placement until it is drawn again. Needs a live Scene::SceneManager from
// construction to disposal. Main thread only.

#include <map>
#include <memory>
#include <string>

#include "game/line/ILine.h"
#include "game/line/Line.h"
#include "platform/rx/ObjectPool.h"
#include "platform/scene/Object.h"

namespace App {
class Container;
class VirtualFileSystem;
}  // namespace App

namespace Scene {
class GameObject;
class Template;
}  // namespace Scene

namespace Game {

class LineController final : public Rx::ObjectPool<Line>, public ILine {
public:
    static constexpr const char* LinePath = "Assets/Asset/Prefabs/Game/Line.prefab";
    static constexpr const char* ParentName = "[Line]";

    // The key of the link from start to end: each position as "(x.x, y.y, z.z)".
    static std::string Key(Core::Vector3 start, Core::Vector3 end);
    // The line's rotation about z, in degrees: the signed angle from (end - start) to the x axis about
    // (0, 0, -1); in the board plane atan2(dy, dx), and 180 for a link pointing to -x.
    static float Angle(Core::Vector3 start, Core::Vector3 end);

    // Resolves the virtual file system.
    explicit LineController(App::Container& services);
    // Kept until disposal. Creates "[Line]".
    explicit LineController(std::shared_ptr<App::VirtualFileSystem> vfs);
    ~LineController() override;

    int Count() const override { return static_cast<int>(_linesMap.size()); }
    // Fails (Scene::AssetError) when the template does not load.
    Async::Task<> PreLoad(int preloadCount, int threshold, int x, int y) override;
    // A link already drawn is logged and drawn again in place: never two lines under one key.
    void RentLine(Core::Vector3 start, Core::Vector3 end, Core::Color color) override;
    void ReturnLine(Core::Vector3 start, Core::Vector3 end) override;
    void ReturnAllLines() override;
    // Destroys the idle lines, releases the template and destroys "[Line]" with the drawn lines.
    // Idempotent.
    void Dispose() override;

    // Idle lines now.
    int IdleCount() const { return Rx::ObjectPool<Line>::Count(); }
    Scene::GameObject* Parent() const { return _parent.Get(); }

protected:
    Line* CreateInstance() override;
    void OnBeforeRent(Line* line) override;
    void OnBeforeReturn(Line* line) override;
    void OnClear(Line* line) override;

private:
    std::shared_ptr<App::VirtualFileSystem> _vfs;
    std::shared_ptr<const Scene::Template> _asset;
    Scene::Ref<Scene::GameObject> _parent;
    std::map<std::string, Line*> _linesMap;
};

}  // namespace Game
