#pragma once
// LottoController: the lottery service. Its start takes the lottery rows and the draw interval from the
// configuration, so the configuration controller must have started first.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/LottoConfig.h"
#include "game/services/ILotto.h"

namespace App {
class Container;
}

namespace Game {

class IConfig;

class LottoController final : public ILotto {
public:
    LottoController() = default;

    // Service fields: IConfig.
    void Inject(App::Container& services);

    void Awake() override {}
    // Completes at once; fails when the configuration tables are not loaded.
    Async::Task<> Start() override;

    int32_t DrawInterval() const { return _drawInterval; }
    const std::vector<cfg::Game::LottoConfig>* Payouts() const { return _payouts; }

private:
    std::shared_ptr<IConfig> _config;
    int32_t _drawInterval = 0;
    const std::vector<cfg::Game::LottoConfig>* _payouts = nullptr;
};

}  // namespace Game
