#pragma once
// RedPointController: the tree of red-point counts, built at start from the four dotted keys of the
// red-point table (keys that share leading segments share nodes).

#include <memory>

#include "features/redpoint/RedPointNode.h"
#include "game/interfaces/IRedPoint.h"

namespace App {
class Container;
}

namespace Game {

class IConfig;

class RedPointController final : public IRedPoint {
public:
    RedPointController() = default;

    // Service fields: IConfig.
    void Inject(App::Container& services);
    void SetConfig(std::shared_ptr<IConfig> config) { _config = std::move(config); }

    void Awake() override {}
    // Builds the tree below "Root"; completes at once. Needs the configuration's tables.
    Async::Task<> Start() override;

    const cfg::Game::TbRedPoint* RedPointTable() const override { return _tbRedPoint; }
    void ModifyRedPointNum(const std::string& key, int32_t num) override;
    void SetRedPointNum(const std::string& key, int32_t num) override;
    void RegisterRedPoint(const std::string& key, IRedPointComp* comp) override;
    void RemoveRedPoint(const std::string& key, IRedPointComp* comp) override;
    // nullptr before the start.
    const RedPointNode* Root() const { return _rootPoint.get(); }

private:
    void AddKey(const std::string& key);
    // The node that matches every segment of key, else nullptr (also before the start).
    RedPointNode* Find(const std::string& key) const;

    std::shared_ptr<IConfig> _config;
    const cfg::Game::TbRedPoint* _tbRedPoint = nullptr;
    std::unique_ptr<RedPointNode> _rootPoint;
};

}  // namespace Game
