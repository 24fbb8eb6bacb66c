#pragma once
// StageMerge: merges a chain into its last cell. It locks the board (the post step releases it), flies the
// other tiles to the target, makes the new tile of grade p (the largest k with 2^k <= min(sum, 2048)),
// rewards long chains (6 or 7 cells: one random smallest tile removed; 8 or more: every smallest tile up
// one grade), saves, queues the fall (or, at 2048, the 2048 step) and counts the novice tasks.

#include <memory>
#include <vector>

#include "game/handler/Handlers.h"

namespace App {
class Container;
}
namespace Game {
class ITask;
class IEffect;
}  // namespace Game

namespace Game::Handler {

class StageMerge : public MergeHandler {
public:
    explicit StageMerge(App::Container& services);
    StageMerge(std::shared_ptr<const HandlerContext> context, std::shared_ptr<ITask> task,
               std::shared_ptr<IEffect> effect);

    void OnMerge(std::vector<Core::Vector2Int> croods) override;

    // The grade a chain of that sum makes: the largest k >= 1 with 2^k <= min(score, 2048).
    static int MergeGrade(double score);

private:
    Async::Task<> Merge(std::vector<Core::Vector2Int> croods);
    // The chain reward: the cells it emptied.
    Async::Task<std::vector<Core::Vector2Int>> CheckMergeCount(Core::Vector3 position, int count);

    std::shared_ptr<ITask> _task;
    std::shared_ptr<IEffect> _effect;
};

}  // namespace Game::Handler
