#pragma once
// StageFall: compacts every column downward over the cells the move emptied (each keeps the order of its
// tiles), refills the gaps with new tiles (the first two refilled, in scan order, take a neighbour's
// grade when one lies in 1..6), saves and queues the cash-ball step.

#include <array>
#include <vector>

#include "game/handler/Handlers.h"

namespace Game::Handler {

class StageFall : public FallHandler {
public:
    explicit StageFall(App::Container& services) : FallHandler(HandlerContext::Of(services)) {}

    StageFall() = default;

    void OnFall(const FallCommand& data) override;

    // The source cell of each destination (x, y), StageConst::ErrorCoord for none.
    struct Matrix {
        int column = 0;
        int row = 0;
        std::array<Core::Vector2Int, 40> cells{};  // x * row + y: a column after another (8 rows at most)
        Core::Vector2Int& At(int x, int y) { return cells[static_cast<size_t>(x * row + y)]; }
        const Core::Vector2Int& At(int x, int y) const { return cells[static_cast<size_t>(x * row + y)]; }
    };
    // Every cell its own source, then the emptied cells none.
    static Matrix CreateMatrix(int column, int row, const std::vector<Core::Vector2Int>& emptied);
    // Closes each column's gaps downward.
    static void MoveMatrix(Matrix& m);

private:
    Async::Task<> Fall(FallCommand data);
    // True when any tile moved.
    bool FallNodes(const Matrix& m);
    void RentNodes(const Matrix& m);
};

}  // namespace Game::Handler
