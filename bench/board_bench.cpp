// The board's costs: (a) the board logic of one move without animation (connect checks, merge, chain
// reward, fall, refill, hint search); (b) one whole move through touches, commands, handlers and tweens
// on the virtual clock, wall time per simulated move; (c) one frame of an idle board with its pulsing hint.
// (b) and (c) run on the game's own tiles, lines and effects.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/handler/StageFall.h"
#include "game/handler/StageMerge.h"
#include "tests/game/stage/BoardRig.h"

namespace {

using namespace BoardTest;
using Core::Vector2Int;

constexpr const char* kBoard = "6 2 4 3 5 / 2 5 3 4 1 / 4 1 5 6 2 / 5 6 2 1 3 / 3 3 1 2 4";

// The board over the stand-in pool, driven without animation: what a move changes, done at once. The
// rig wires it as the start-up does; its loop does not run here.
struct LogicBoard {
    LogicBoard() { Reset(); }

    void Reset() {
        rig = std::make_unique<BoardRig>(false);
        rig->Start(kBoard);
        Core::Randoms::SetRules(std::make_shared<Core::Random>(42));
        stage = rig->stage.get();
        nodes = rig->nodes.get();
        atlas = rig->atlas.get();
    }

    // A chain to play: the hint, else the first admitted pair.
    std::vector<Vector2Int> PickChain() {
        std::vector<Vector2Int> chain = stage->GetHitCrood();
        if (!chain.empty()) {
            return chain;
        }
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                for (Vector2Int d : {Game::StageConst::RightCoord, Game::StageConst::UpCoord}) {
                    const Vector2Int a{x, y};
                    const Vector2Int pair[] = {a};
                    if (stage->CanConnect(pair, a + d)) {
                        return {a, a + d};
                    }
                }
            }
        }
        return {};
    }

    // One move: connect checks, merge, reward, fall, refill, save; then the next move's hint search.
    int Move(const std::vector<Vector2Int>& chain) {
        for (size_t i = 1; i < chain.size(); ++i) {
            if (!stage->CanConnect(std::span<const Vector2Int>(chain.data(), i), chain[i])) {
                return 0;
            }
        }
        double score = 0;
        for (const Vector2Int& c : chain) {
            score += stage->GetNode(c)->Score();
        }
        const int p = Game::Handler::StageMerge::MergeGrade(score);
        std::vector<Vector2Int> emptied(chain.begin(), chain.end() - 1);
        for (const Vector2Int& c : emptied) {
            nodes->ReturnNode(c, stage->GetNode(c));
        }
        Game::ITile* target = stage->GetNode(chain.back());
        if (score >= Game::StageConst::MaxValue) {
            emptied.push_back(chain.back());
            nodes->ReturnNode(chain.back(), target);
        } else {
            target->Show(Game::ENodeState::ENormal, p,
                         atlas->GetGameNodeSprite(Game::ENodeState::ENormal, p));
            nodes->SetValue(chain.back(), p, Game::ENodeState::ENormal);
        }
        if (chain.size() >= 8) {
            for (Game::ITile* t : stage->GetMinNode()) {
                const Vector2Int c = nodes->GetCoord(t->GetInstanceID());
                t->SetP(t->P() + 1);
                nodes->SetValue(c, t->P(), Game::ENodeState::ENormal);
                if (t->P() == Game::StageConst::MaxP) {
                    nodes->ReturnNode(c, t);
                    emptied.push_back(c);
                }
            }
        } else if (chain.size() >= 6) {
            std::vector<Game::ITile*> min = stage->GetMinNode();
            Game::ITile* t =
                min[static_cast<size_t>(Core::Randoms::Rules().Range(0, static_cast<int>(min.size())))];
            const Vector2Int c = nodes->GetCoord(t->GetInstanceID());
            nodes->ReturnNode(c, t);
            emptied.push_back(c);
        }
        Game::Handler::StageFall::Matrix m = Game::Handler::StageFall::CreateMatrix(5, 5, emptied);
        Game::Handler::StageFall::MoveMatrix(m);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                const Vector2Int s = m.At(x, y);
                if (!(s == Game::StageConst::ErrorCoord) && s.y > y) {
                    stage->FallMoveNode(x, s.y, x, y, 444);
                }
            }
        }
        int n = 2;
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                if (m.At(x, y) == Game::StageConst::ErrorCoord) {
                    stage->FallRentNode(stage->RandomValue(x, y, n-- > 0), x, y, {0.2f, 0.2f, 0.2f}, 120);
                }
            }
        }
        stage->SaveMatrix();
        return p;
    }

    std::unique_ptr<BoardRig> rig;
    Game::Stage::StageController* stage = nullptr;
    FakeNodePool* nodes = nullptr;
    FakeAtlas* atlas = nullptr;
};

void BM_BoardLogicOneMove(benchmark::State& state) {
    LogicBoard board;
    std::vector<Vector2Int> chain = board.PickChain();
    int64_t moves = 0;
    for (auto _ : state) {
        if (chain.empty()) {
            state.PauseTiming();
            board.Reset();
            chain = board.PickChain();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(board.Move(chain));
        chain = board.PickChain();  // the hint search of the next move
        ++moves;
    }
    state.counters["moves"] = static_cast<double>(moves);
}
BENCHMARK(BM_BoardLogicOneMove);

// A chain on the real board: the hint, else an admitted pair.
std::vector<Vector2Int> PlayableChain(BoardRig& rig) {
    std::vector<Vector2Int> chain = rig.stage->GetHitCrood();
    if (!chain.empty()) {
        return chain;
    }
    for (int y = 0; y < rig.row; ++y) {
        for (int x = 0; x + 1 < 5; ++x) {
            const Vector2Int a{x, y};
            const Vector2Int pair[] = {a};
            if (rig.stage->CanConnect(pair, {x + 1, y})) {
                return {a, {x + 1, y}};
            }
        }
    }
    return {};
}

void BM_WholeMoveOnTheVirtualClock(benchmark::State& state) {
    Core::Log::AddSink([](Core::LogLevel, std::string_view) {}).Release();
    auto rig = std::make_unique<BoardRig>(true);
    rig->Start(kBoard);
    int64_t moves = 0;
    double simulated = 0;
    for (auto _ : state) {
        std::vector<Vector2Int> chain = PlayableChain(*rig);
        if (chain.empty()) {
            state.PauseTiming();
            rig.reset();
            rig = std::make_unique<BoardRig>(true);
            rig->Start(kBoard);
            state.ResumeTiming();
            continue;
        }
        const double start = rig->loop.Time();
        rig->Drag(chain);
        benchmark::DoNotOptimize(rig->Settle());
        simulated += rig->loop.Time() - start;
        ++moves;
    }
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["sim_ms_per_move"] = moves > 0 ? simulated * 1000.0 / static_cast<double>(moves) : 0.0;
}
BENCHMARK(BM_WholeMoveOnTheVirtualClock)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameWithPulsingHint(benchmark::State& state) {
    BoardRig rig(true);
    rig.Start("6 6 6 6 6 / 6 6 6 6 6 / 6 6 6 6 6 / 5 5 5 5 5 / 2 2 2 2 2");
    rig.loop.Advance(5100);
    if (rig.realEffects->HitCount() != 5) {
        state.SkipWithError("no hint on the board");
        return;
    }
    for (auto _ : state) {
        rig.loop.RunFrame();
    }
}
BENCHMARK(BM_IdleFrameWithPulsingHint);

}  // namespace

BENCHMARK_MAIN();
