/*
 * Runs a lottery on a daily grid of time slots and keeps draws, ticket lines and winnings in one
 * stored record. Start loads that record and draws the slots missed since the last run; after that
 * a one-second timer draws each new slot. DrawLotto adds the numbers through InsertRecord, then
 * has Evaluate compare the ticket lines and sum up CalcReward. Two times in the record steer this:
 * LastDrawTicks keeps a slot from being drawn twice, and LastLottoTicks decides whether a draw
 * counts for the ticket.
 */
#include "minigames/lotto/LottoController.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/persist/IEntity.h"
#include "framework/time/ExtraTime.h"
#include "game/config/IConfig.h"
#include "game/data/Tables.h"
#include "game/data/TbRedPoint.h"
#include "game/interfaces/IRedPoint.h"
#include "platform/app/Container.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/rx/Interval.h"

namespace Game {

namespace {

constexpr int64_t kFirstSlotOfDay = 21600;  // 06:00 local

// Fisher-Yates on a copy: each pass fills the last open place with a random entry from the places
// up to it. Range has to leave out its upper bound, since for 60 entries the first j must lie in
// 0..59.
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
    _redPoint = services.Resolve<IRedPoint>();
}

Async::Task<> LottoController::Start() {
    if (!_config || _config->Tables() == nullptr || _config->Global() == nullptr || !_entity) {
        throw std::runtime_error("LottoController: the configuration tables are not loaded");
    }
    Init();
    co_return;
}

const std::vector<LottoRecord>& LottoController::LottoRecords() const {
    static const std::vector<LottoRecord> none;
    return _lotto ? _lotto->LottoRecords : none;
}

const std::vector<UserLotto>& LottoController::UserLottos() const {
    static const std::vector<UserLotto> none;
    return _lotto ? _lotto->UserLottos : none;
}

const std::optional<LottoRecord>& LottoController::CurrentRecord() const {
    static const std::optional<LottoRecord> none;
    return _lotto ? _lotto->CurrentRecord : none;
}

void LottoController::Init() {
    // The callback holds a bare this, so the subscription must end before the controller does;
    // Dispose resets it. A tick finds nothing to do while the interval is not positive.
    _tick = Rx::Interval(1000, [this](int64_t) { OnTimeTick(); });
    _drawInterval = _config->Global()->DrawInterval();
    _payouts = &_config->Tables()->TbLotto().DataList();
    _lotto = _entity->Get<LottoEntity>();
    _normalPool = NumberPool(60);
    _colorPool = NumberPool(30);
    if (_drawInterval <= 0) {
        Core::Log::Warning("LottoController: DrawInterval is not positive, no draws");
        return;
    }
    // The catch-up saves once at its end instead of at every draw. A start killed before that save
    // leaves the record as it was before the start, whole, and the next start draws the same slots.
    _catchingUp = true;
    _changedInCatchUp = false;
    InitLottoRecord();
    _catchingUp = false;
    if (_changedInCatchUp) {
        SaveRecord();
    }
}

void LottoController::InitLottoRecord() {
    const int64_t d = _drawInterval;
    constexpr int64_t kept = GameConst::LOTTO_RECORD_COUNT;
    // Missed slots, oldest first; older ones would fall out of the kept records anyway.
    const int64_t current = GetRecordTicks();
    for (int64_t k = kept - 1; k >= 0; --k) {
        const int64_t slot = current - k * d;
        // Each draw moves LastDrawTicks to its slot, so the slots must go up. With 3 kept, an
        // interval of 7200 and current = 100000 the slots are 85600, 92800 and 100000; a
        // LastDrawTicks of 90000 draws the last two.
        if (_lotto->LastDrawTicks < slot) {
            DrawLotto(slot);
        }
    }
    // Records behind the current slot (a LastDrawTicks ahead of them) are filled without evaluation;
    // only the last kept slots matter, so a far-behind record skips straight to them.
    if (_lotto->LottoRecords.empty()) {
        return;
    }
    int64_t t = _lotto->LottoRecords.back().LottoTicks;
    if (t < current) {
        // Rounds up to the number of records the loop below would add: a gap of 15000 at 7200
        // takes 3, the last of them 6600 past current. With 10 steps and 3 kept, t jumps 7
        // intervals ahead and 3 remain.
        const int64_t steps = (current - t + d - 1) / d;
        if (steps > kept) {
            t += (steps - kept) * d;
        }
    }
    while (t < current) {
        t += d;
        InsertRecord(t);
    }
}

void LottoController::SaveRecord() {
    if (_catchingUp) {
        _changedInCatchUp = true;
        return;
    }
    _entity->Save(*_lotto);
}

Core::Status LottoController::SetLottoNums(std::vector<int32_t> normals, int32_t color, int32_t index,
                                           int32_t multi) {
    if (!_lotto || index < 0 || static_cast<size_t>(index) >= _lotto->UserLottos.size()) {
        return Core::OutOfRangeError("LottoController: no ticket line " + std::to_string(index));
    }
    _lotto->SetLottoNums(std::move(normals), color, multi, index);
    // DrawLotto skips evaluation for slots up to this time, so a ticket changed at 12:10 is not
    // checked against a 12:00 draw made late.
    _lotto->LastLottoTicks = Norvik::Extra::Utils::ExtraTime::GetLocalTimeStamp();
    _entity->Save(*_lotto);
    return Core::Status::Ok();
}

Core::Status LottoController::SetMulti(int32_t index, int32_t multi) {
    if (!_lotto || index < 0 || static_cast<size_t>(index) >= _lotto->UserLottos.size()) {
        return Core::OutOfRangeError("LottoController: no ticket line " + std::to_string(index));
    }
    _lotto->SetLottoMulti(index, multi);
    _lotto->LastLottoTicks = Norvik::Extra::Utils::ExtraTime::GetLocalTimeStamp();
    _entity->Save(*_lotto);
    return Core::Status::Ok();
}

void LottoController::SetMainIndex(int32_t index) {
    if (_lotto) {
        _lotto->MainIndex = index;
        _entity->Save(*_lotto);
    }
}

void LottoController::ClearUserLottos() {
    if (!_lotto) {
        return;
    }
    _lotto->UserLottos.clear();
    for (int i = 0; i < TOTAL_BALL_COUNT; ++i) {
        UserLotto line;
        // -1 equals no drawn number, as both pools start at 0, so a blank line scores no matches.
        // The new lines are not saved here.
        line.NormalBalls.assign(NORMAL_BALL_COUNT, -1);
        line.ColorBall = -1;
        _lotto->UserLottos.push_back(std::move(line));
    }
}

void LottoController::InitTestData() {
    if (!_lotto || !_lotto->UserLottos.empty()) {
        return;
    }
    for (int32_t i = 0; i < TOTAL_BALL_COUNT; ++i) {
        UserLotto line;
        line.Index = i + 1;
        for (int32_t n = 0; n < NORMAL_BALL_COUNT; ++n) {
            line.NormalBalls.push_back(6 * i + n);
        }
        line.ColorBall = i;
        line.Multi = 1;
        _lotto->UserLottos.push_back(std::move(line));
    }
}

float LottoController::CalcReward(int32_t normal, int32_t color, int32_t multi) const {
    int32_t reward = 0;
    if (_payouts) {
        for (const cfg::Game::LottoConfig& row : *_payouts) {
            if (row.ColorBall() == color && row.NormalBall() == normal) {
                // No break: if two rows have the same counts the later one wins, and with no such
                // row the reward stays 0.
                reward = row.Reward();
            }
        }
    }
    // A 64-bit product keeps a huge multiplier defined; the narrowing keeps the 32-bit result.
    const auto product = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(reward) * multi));
    return static_cast<float>(product);
}

int64_t LottoController::GetRecordTicks() const {
    using Norvik::Extra::Utils::ExtraTime;
    const int64_t now = ExtraTime::GetLocalTimeStamp();
    const int64_t midnight = ExtraTime::ToZeroStamp(now, 0, true);
    const int64_t d = _drawInterval;
    // Whole slots in a day; a remainder is dropped and the grid starts again at 06:00. An interval
    // of 25200 gives 3 slots: 06:00, 13:00 and 20:00.
    const int64_t n = d > 0 ? ExtraTime::SEC_D / d : 0;
    // Today's grid, then yesterday's: before 06:00 the latest slot lies on the previous day's grid.
    for (const int64_t day : {midnight, midnight - ExtraTime::SEC_D}) {
        // Counts down so that the first hit is the latest slot. At 7200 the grid's 12 slots run to
        // 04:00 of the next day, so at 05:00 today's are all ahead and yesterday's last, 04:00, is
        // returned.
        for (int64_t k = n - 1; k >= 0; --k) {
            const int64_t slot = day + kFirstSlotOfDay + d * k;
            if (slot <= now) {
                return slot;
            }
        }
    }
    // Reached when n is 0, that is for an interval over a day or not positive; otherwise
    // yesterday's 06:00 already qualifies.
    return midnight + kFirstSlotOfDay - d;
}

void LottoController::OnTimeTick() {
    if (!_lotto || _drawInterval <= 0) {
        return;
    }
    const int64_t now = Norvik::Extra::Utils::ExtraTime::GetLocalTimeStamp();
    if (_lotto->LastDrawTicks < now && _lotto->Given && _redPoint) {
        _redPoint->SetRedPointNum(_config->Tables()->TbRedPoint().Lotto(), 1);
    }
    if (_lotto->LastDrawTicks + _drawInterval < now) {
        const int64_t slot = GetRecordTicks();
        // A full interval may pass without a new slot: at 25200 the one after 20:00 is 06:00, so
        // at 03:00:01 this still sees 20:00 and draws nothing. Catching up on several slots is
        // left to InitLottoRecord.
        if (_lotto->LastDrawTicks < slot) {
            DrawLotto(slot);
        }
    }
}

std::vector<int32_t> LottoController::NumberPool(int32_t count) {
    std::vector<int32_t> pool(static_cast<size_t>(count));
    std::iota(pool.begin(), pool.end(), 0);
    return pool;
}

std::array<int32_t, LottoController::TOTAL_BALL_COUNT> LottoController::BornLottoNums() const {
    const std::vector<int32_t> normals = Shuffled(_normalPool);
    const std::vector<int32_t> colors = Shuffled(_colorPool);
    std::array<int32_t, TOTAL_BALL_COUNT> nums{};
    std::copy_n(normals.begin(), NORMAL_BALL_COUNT, nums.begin());
    nums[NORMAL_BALL_COUNT] = colors.front();
    return nums;
}

LottoRecord LottoController::InsertRecord(int64_t ticks) {
    const std::array<int32_t, TOTAL_BALL_COUNT> nums = BornLottoNums();
    LottoRecord record;
    record.LottoTicks = ticks;
    record.NormalBalls.assign(nums.begin(), nums.begin() + NORMAL_BALL_COUNT);
    record.ColorBall = nums[NORMAL_BALL_COUNT];
    // Set before the save, so that the draw and its slot are stored together and the next start
    // does not draw it again.
    _lotto->LastDrawTicks = ticks;
    _lotto->AddRecord(record, false);
    SaveRecord();
    return record;
}

void LottoController::DrawLotto(int64_t ticks) {
    using Norvik::Extra::Utils::ExtraTime;
    Core::Log::Info("DrawLotto : " + ExtraTime::FormatYMD_HMS(ExtraTime::DeviceUtcMilliseconds() / 1000) +
                    " tick " + std::to_string(ticks));
    const LottoRecord record = InsertRecord(ticks);
    _lotto->UserHistory.clear();
    // The draw stays in the records, but CurrentRecord, CurrentReward and Given are left as they
    // were.
    if (_lotto->LastLottoTicks >= ticks || GameConst::Rolling) {
        return;
    }
    _lotto->Given = _lotto->TutorialID > 0;
    _lotto->CurrentRecord = record;
    Evaluate(record);
    SaveRecord();
}

void LottoController::Evaluate(const LottoRecord& record) {
    float total = 0.0f;
    for (const UserLotto& line : _lotto->UserLottos) {
        // Position by position; a short stored array counts its missing numbers as no match.
        int32_t normal = 0;
        const size_t count = std::min({line.NormalBalls.size(), record.NormalBalls.size(),
                                       static_cast<size_t>(NORMAL_BALL_COUNT)});
        for (size_t i = 0; i < count; ++i) {
            // Order counts: 1 2 3 4 5 against 2 1 3 4 9 gives 2 matches, the third and fourth
            // places.
            if (line.NormalBalls[i] == record.NormalBalls[i]) {
                ++normal;
            }
        }
        const int32_t color = record.ColorBall == line.ColorBall ? 1 : 0;
        Core::Log::Info("---> normalCount :" + std::to_string(normal) + ", colorCount : " + std::to_string(color) +
                        " multi : " + std::to_string(line.Multi));
        total += CalcReward(normal, color, line.Multi);
        Core::Log::Info("reward \uFF1A" + Core::FormatGeneral(total));
    }
    // Assigned, not added: after a catch-up over several slots only the reward of the last
    // evaluated draw remains.
    _lotto->CurrentReward = total;
}

}  // namespace Game
