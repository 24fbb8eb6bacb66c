/*
 * Works out the whole fall on a map of destination to source cells before any tile moves. The map
 * starts as identity, loses the emptied cells and is compacted; FallNodes then moves tiles whose
 * source lies higher, and RentNodes fills what is still without a source. The waits between these
 * steps let one animation end before the next begins.
 */
#include "game/handler/StageFall.h"

#include <algorithm>

#include "game/consts/StageConst.h"
#include "game/interfaces/IStage.h"
#include "platform/async/Delay.h"

namespace Game::Handler {

using Core::Vector2Int;

StageFall::Matrix StageFall::CreateMatrix(int column, int row, const std::vector<Vector2Int>& emptied) {
    Matrix m;
    // The clamps keep the index inside the 40 cells: the largest is 4 * 8 + 7 = 39.
    m.column = std::clamp(column, 0, 5);
    m.row = std::clamp(row, 0, 8);
    for (int x = 0; x < m.column; ++x) {
        for (int y = 0; y < m.row; ++y) {
            m.At(x, y) = {x, y};
        }
    }
    for (const Vector2Int& c : emptied) {
        if (c.x >= 0 && c.x < m.column && c.y >= 0 && c.y < m.row) {
            m.At(c.x, c.y) = StageConst::ErrorCoord;
        }
    }
    return m;
}

void StageFall::MoveMatrix(Matrix& m) {
    for (int x = 0; x < m.column; ++x) {
        // Without a branch per cell: an emptied cell is written too, and overwritten after.
        int k = 0;
        // k never passes y, so a write cannot destroy a source not yet read. With 8 rows and y = 1
        // and 2 emptied, the sources become 0, 3, 4, 5, 6, 7, k ends at 6, and rows 6 and 7 are
        // marked empty.
        for (int y = 0; y < m.row; ++y) {
            const Vector2Int source = m.At(x, y);
            m.At(x, k) = source;
            k += source == StageConst::ErrorCoord ? 0 : 1;
        }
        for (int y = k; y < m.row; ++y) {
            m.At(x, y) = StageConst::ErrorCoord;
        }
    }
}

void StageFall::OnFall(const FallCommand& data) {
    _tasks.Start(Fall(data));
}

bool StageFall::FallNodes(const Matrix& m) {
    bool moved = false;
    // Rows go from the bottom up, so a destination has been vacated before a tile is sent there:
    // in the example above 3 goes to 1 before 5 goes to 3.
    for (int y = 0; y < m.row; ++y) {
        for (int x = 0; x < m.column; ++x) {
            const Vector2Int source = m.At(x, y);
            if (!(source == StageConst::ErrorCoord) && source.y > y) {
                _ctx->stageNode->FallMoveNode(x, source.y, x, y, 444);
                moved = true;
            }
        }
    }
    return moved;
}

void StageFall::RentNodes(const Matrix& m) {
    int n = 2;
    for (int y = 0; y < m.row; ++y) {
        for (int x = 0; x < m.column; ++x) {
            if (m.At(x, y) == StageConst::ErrorCoord) {
                const int v = _ctx->stageMatrix->RandomValue(x, y, n > 0);
                _ctx->stageNode->FallRentNode(v, x, y, {0.2f, 0.2f, 0.2f}, 120);
                --n;
            }
        }
    }
}

Async::Task<> StageFall::Fall(FallCommand data) {
    Matrix m = CreateMatrix(_ctx->stage->Column(), _ctx->stage->Row(), data.Coords);
    MoveMatrix(m);
    const bool moved = FallNodes(m);
    // When the gaps are all at the column tops nothing falls, and the shorter wait is enough.
    co_await Async::Delay(moved ? 444 : 120, _tasks.Token());
    RentNodes(m);
    _ctx->stageMatrix->SaveMatrix();
    // Matches the 120 given to the new tiles, so the next step is queued after they have appeared.
    co_await Async::Delay(120, _tasks.Token());
    _ctx->command->AddVEXACommand(data.P, data.Score, data.Len, data.PpNodeCount, data.AmNodeCount);
}

}  // namespace Game::Handler
