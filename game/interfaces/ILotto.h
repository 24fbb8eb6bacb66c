#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/controller/IController.h"
#include "game/data/LottoEntity.h"
#include "platform/core/Status.h"

namespace Game {

// The lottery service: draws on its schedule, evaluates the ticket lines and raises the lottery red
// point. The screens change the record's lines and flags directly through LottoEntity's operations.
class ILotto : public IController {
public:
    // The record's members; empty before the start.
    virtual const std::vector<LottoRecord>& LottoRecords() const = 0;
    virtual const std::vector<UserLotto>& UserLottos() const = 0;
    virtual const std::optional<LottoRecord>& CurrentRecord() const = 0;

    // The start-up work: the 1 s draw check, the number pools, the catch-up of missed slots.
    virtual void Init() = 0;
    // Replaces the line at index (Given false, LastLottoTicks now) and saves. An index outside the
    // lines is OutOfRange and changes nothing.
    [[nodiscard]] virtual Core::Status SetLottoNums(std::vector<int32_t> normals, int32_t color, int32_t index,
                                                    int32_t multi) = 0;
    // Sets the multiplier of the line at index (LastLottoTicks now) and saves; OutOfRange as above.
    [[nodiscard]] virtual Core::Status SetMulti(int32_t index, int32_t multi) = 0;
    virtual void SetMainIndex(int32_t index) = 0;
    // Six empty lines in place of the current ones; not saved.
    virtual void ClearUserLottos() = 0;
    // The payout of one line: the last payout row for the match counts, times multi; 0 without a row.
    virtual float CalcReward(int32_t normal, int32_t color, int32_t multi) const = 0;
};

}  // namespace Game
