#pragma once
// LevelController: ILevel over the persistence service. The record is loaded (or created and saved) once,
// by the constructor, and kept in memory; each change is written at once. A failing save or load of the
// persistence service propagates to the caller.

#include <memory>
#include <vector>

#include "game/level/ILevel.h"

namespace App {
class Container;
}
namespace Norvik::Extra::Persist {
class IPersist;
}
namespace Norvik::SDK::FX {
class IFX;
}

namespace Game::Controller::Level {

class LevelController final : public ILevel {
public:
    static constexpr const char* Identifier = "LevelEntity";

    // One bucket of the grade draw.
    struct NodeRanInfo {
        int Grade = 0;
        int Weights = 0;
        int ComparMaxValue = 0;  // previous bucket's plus this one's weight
    };

    // Takes IPersist and IFX from the container.
    explicit LevelController(App::Container& services);
    LevelController(std::shared_ptr<Norvik::Extra::Persist::IPersist> writeable,
                    std::shared_ptr<Norvik::SDK::FX::IFX> fx);

    double Score() const override;
    int MinValue() const override { return 1; }
    int MaxValue() const override { return 6; }
    int Multiple() const override;
    std::shared_ptr<LevelEntity::Board> GetData() override;
    void ResetDate() override;
    void SetData(const std::vector<std::pair<int, int>>& cells) override;
    void LevelUpMultiple() override;
    void AddScore(double value) override;
    int RanNodeGrade() override;
    void SaveMatrix(std::shared_ptr<LevelEntity::Board> matrix) override;
    void Dispose() override { _levelData.reset(); }

    int ShufflePropCount() const;
    int FilterPropCount() const;
    int DoublePropCount() const;
    int MultiplePropCount() const;

    // The bucket the draw d (1..147) falls in: the first whose ComparMaxValue is at least d.
    int GradeOf(int d) const;
    const std::vector<NodeRanInfo>& RanInfos() const { return _ranInfos; }

private:
    LevelEntity& Data() const;
    std::shared_ptr<LevelEntity::Board> NewBoard(int cells);
    void Save();

    std::shared_ptr<Norvik::Extra::Persist::IPersist> _writeable;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;  // held, not used
    std::shared_ptr<LevelEntity> _levelData;
    std::vector<NodeRanInfo> _ranInfos;
};

}  // namespace Game::Controller::Level
