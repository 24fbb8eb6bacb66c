#pragma once
// LottoController: the lottery service. Its start takes the lottery rows and the draw interval from the
// configuration, so the configuration controller must have started first.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/LottoConfig.h"
#include "game/interfaces/ILotto.h"
#include "minigames/lotto/LottoEntity.h"
#include "platform/core/Subscription.h"

namespace App {
class Container;
}

namespace Norvik::Extra::Persist {
class IEntity;
}

namespace Game {

class IConfig;

class LottoController final : public ILotto {
public:
    static constexpr int NORMAL_BALL_COUNT = 5;
    static constexpr int TOTAL_BALL_COUNT = 6;

    LottoController() = default;

    // Service fields: IConfig, IEntity.
    void Inject(App::Container& services);

    void Awake() override {}
    // Completes at once; fails when the configuration tables are not loaded. Starts the 1 s draw check
    // and draws the missed slots (the last LOTTO_RECORD_COUNT at most).
    Async::Task<> Start() override;
    void Dispose() override { _tick.Reset(); }

    // The latest draw slot at or before now, local wall-clock seconds: every DrawInterval seconds from
    // 06:00 local; before 06:00 the one just before it.
    int64_t GetRecordTicks() const;

    int32_t DrawInterval() const { return _drawInterval; }
    const std::vector<cfg::Game::LottoConfig>* Payouts() const { return _payouts; }
    std::shared_ptr<LottoEntity> Entity() const { return _lotto; }

private:
    void OnTimeTick();
    void DrawLotto(int64_t ticks);

    std::shared_ptr<IConfig> _config;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<LottoEntity> _lotto;
    std::vector<int32_t> _normalPool;
    std::vector<int32_t> _colorPool;
    Core::Subscription _tick;
    int32_t _drawInterval = 0;
    const std::vector<cfg::Game::LottoConfig>* _payouts = nullptr;
};

}  // namespace Game
