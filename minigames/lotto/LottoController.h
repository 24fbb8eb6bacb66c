#pragma once
// LottoController: the lottery service. Its start takes the lottery rows and the draw interval from the
// configuration, so the configuration controller must have started first.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/LottoConfig.h"
#include "game/interfaces/ILotto.h"
#include "game/data/LottoEntity.h"
#include "platform/core/Subscription.h"

namespace App {
class Container;
}

namespace Norvik::Extra::Persist {
class IEntity;
}

namespace Game {

class IConfig;
class IRedPoint;

class LottoController final : public ILotto {
public:
    static constexpr int NORMAL_BALL_COUNT = 5;
    static constexpr int TOTAL_BALL_COUNT = 6;

    LottoController() = default;

    // Service fields: IConfig, IEntity, IRedPoint.
    void Inject(App::Container& services);

    void Awake() override {}
    // Runs Init and completes at once; fails when the configuration tables are not loaded.
    Async::Task<> Start() override;
    void Dispose() override { _tick.Reset(); }

    const std::vector<LottoRecord>& LottoRecords() const override;
    const std::vector<UserLotto>& UserLottos() const override;
    const std::optional<LottoRecord>& CurrentRecord() const override;

    // Starts the 1 s draw check, draws the missed slots (the last LOTTO_RECORD_COUNT at most) and fills
    // the gap up to the current slot. A DrawInterval that is not positive is logged and draws nothing.
    void Init() override;
    Core::Status SetLottoNums(std::vector<int32_t> normals, int32_t color, int32_t index, int32_t multi) override;
    Core::Status SetMulti(int32_t index, int32_t multi) override;
    void SetMainIndex(int32_t index) override;
    void ClearUserLottos() override;
    float CalcReward(int32_t normal, int32_t color, int32_t multi) const override;
    // Six test lines when there are none: line i has Index i + 1, numbers 6i..6i + 4, colour i, Multi 1.
    // Not saved.
    void InitTestData();
    // One draw: five distinct numbers of 0..59 in shuffled order, then a colour number of 0..29 drawn apart
    // from them. The pools are shuffled as copies and stay as they are.
    std::array<int32_t, TOTAL_BALL_COUNT> BornLottoNums() const;

    // The latest draw slot at or before now, local wall-clock seconds: every DrawInterval seconds from
    // 06:00 local; before the day's first slot, the latest slot of the previous day's grid.
    int64_t GetRecordTicks() const;

    int32_t DrawInterval() const { return _drawInterval; }
    const std::vector<cfg::Game::LottoConfig>* Payouts() const { return _payouts; }
    std::shared_ptr<LottoEntity> Entity() const { return _lotto; }

private:
    static std::vector<int32_t> NumberPool(int32_t count);
    // The catch-up: draws the missed slots of the last LOTTO_RECORD_COUNT, oldest first, then fills the
    // records up to the current slot. Needs a positive DrawInterval.
    void InitLottoRecord();
    void OnTimeTick();
    // Records a draw at ticks and, unless the lines changed since or the screen is animating, evaluates
    // every line against it.
    void DrawLotto(int64_t ticks);
    LottoRecord InsertRecord(int64_t ticks);
    void Evaluate(const LottoRecord& record);
    // Saves the record, or only notes that it changed while the start's catch-up runs.
    void SaveRecord();

    std::shared_ptr<IConfig> _config;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<IRedPoint> _redPoint;
    std::shared_ptr<LottoEntity> _lotto;
    // Filled here as well as at Init, so a draw before the start still has its pools.
    std::vector<int32_t> _normalPool = NumberPool(60);
    std::vector<int32_t> _colorPool = NumberPool(30);
    Core::Subscription _tick;
    int32_t _drawInterval = 0;
    const std::vector<cfg::Game::LottoConfig>* _payouts = nullptr;
    bool _catchingUp = false;
    bool _changedInCatchUp = false;
};

}  // namespace Game
