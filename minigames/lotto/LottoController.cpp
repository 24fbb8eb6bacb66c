#include "minigames/lotto/LottoController.h"

#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/persist/IEntity.h"
#include "framework/persist/Record.h"
#include "framework/time/ExtraTime.h"
#include "game/config/IConfig.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/rx/Interval.h"

namespace Game {

namespace {

constexpr int64_t kFirstSlotOfDay = 21600;  // 06:00 local

std::vector<int32_t> Shuffled(std::vector<int32_t> pool) {
    Core::IRandom& random = Core::Randoms::Rules();
    for (size_t i = pool.size(); i > 1; --i) {
        const auto j = static_cast<size_t>(random.Range(0, static_cast<int>(i)));
        std::swap(pool[i - 1], pool[j]);
    }
    return pool;
}

}  // namespace

void LottoController::Inject(App::Container& services) {
    _config = services.Resolve<IConfig>();
    _entity = services.Resolve<Norvik::Extra::Persist::IEntity>();
}

Async::Task<> LottoController::Start() {
    if (!_config || _config->Tables() == nullptr || _config->Global() == nullptr || !_entity) {
        throw std::runtime_error("LottoController: the configuration tables are not loaded");
    }
    _drawInterval = _config->Global()->DrawInterval();
    _payouts = &_config->Tables()->TbLotto().DataList();
    _lotto = _entity->Get<LottoEntity>();
    _normalPool.resize(60);
    std::iota(_normalPool.begin(), _normalPool.end(), 0);
    _colorPool.resize(30);
    std::iota(_colorPool.begin(), _colorPool.end(), 0);
    if (_drawInterval > 0) {
        // Missed slots, oldest first; older ones would fall out of the kept records anyway.
        const int64_t current = GetRecordTicks();
        for (int64_t k = GameConst::LOTTO_RECORD_COUNT - 1; k >= 0; --k) {
            const int64_t slot = current - k * _drawInterval;
            if (_lotto->LastDrawTicks < slot) {
                DrawLotto(slot);
            }
        }
    } else {
        Core::Log::Warning("LottoController: DrawInterval is not positive, no draws");
    }
    _tick = Rx::Interval(1000, [this](int64_t) { OnTimeTick(); });
    co_return;
}

int64_t LottoController::GetRecordTicks() const {
    using Norvik::Extra::Utils::ExtraTime;
    const int64_t now = ExtraTime::GetLocalTimeStamp();
    const int64_t midnight = ExtraTime::ToZeroStamp(now, 0, true);
    const int64_t d = _drawInterval;
    const int64_t n = d > 0 ? ExtraTime::SEC_D / d : 0;
    for (int64_t k = n - 1; k >= 0; --k) {
        const int64_t slot = midnight + kFirstSlotOfDay + d * k;
        if (slot <= now) {
            return slot;
        }
    }
    return midnight + kFirstSlotOfDay - d;
}

void LottoController::OnTimeTick() {
    if (!_lotto || _drawInterval <= 0) {
        return;
    }
    const int64_t now = Norvik::Extra::Utils::ExtraTime::GetLocalTimeStamp();
    if (_lotto->LastDrawTicks + _drawInterval < now) {
        const int64_t slot = GetRecordTicks();
        if (_lotto->LastDrawTicks < slot) {
            DrawLotto(slot);
        }
    }
}

void LottoController::DrawLotto(int64_t ticks) {
    const std::vector<int32_t> normals = Shuffled(_normalPool);
    const std::vector<int32_t> colors = Shuffled(_colorPool);
    LottoRecord record;
    record.LottoTicks = ticks;
    record.NormalBalls.assign(normals.begin(), normals.begin() + NORMAL_BALL_COUNT);
    record.ColorBall = colors.front();
    Core::Log::Info("DrawLotto : tick " + std::to_string(ticks));
    _lotto->LastDrawTicks = ticks;
    _lotto->AddRecord(std::move(record));
    _entity->Save(*_lotto);
}

}  // namespace Game

// The record's readers and writers, compiled once here for every user of the record.
template const Norvik::Extra::Persist::RecordType& Norvik::Extra::Persist::RecordTypeOf<Game::LottoEntity>();
