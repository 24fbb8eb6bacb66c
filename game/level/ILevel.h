#pragma once
// ILevel: the level record (board cells, score, multiplier) and the weighted tile-grade draw. Every
// change is saved at once under "LevelEntity". Main thread only.

#include <memory>
#include <utility>
#include <vector>

#include "game/level/LevelEntity.h"

namespace Game::Controller::Level {

class ILevel {
public:
    virtual ~ILevel() = default;

    virtual double Score() const = 0;
    // The smallest and largest grade the draw yields: 1 and 6.
    virtual int MinValue() const = 0;
    virtual int MaxValue() const = 0;
    virtual int Multiple() const = 0;
    // The board of exactly Row x 5 cells, every empty cell refilled by the draw; saved. The returned
    // array is the one the record holds.
    virtual std::shared_ptr<LevelEntity::Board> GetData() = 0;
    // Score 0 and a freshly drawn board; the multiplier and the prop counts stay. Saved.
    virtual void ResetDate() = 0;
    // Sets the grade of each (index, grade) cell in order; indices outside the board are skipped. Saved.
    virtual void SetData(const std::vector<std::pair<int, int>>& cells) = 0;
    virtual void LevelUpMultiple() = 0;
    // Score += Multiple x value; saved.
    virtual void AddScore(double value) = 0;
    // A grade 1..6 with odds 2, 5, 10, 30, 50, 50 in 147, on the rule random source.
    virtual int RanNodeGrade() = 0;
    // The record keeps this very array; saved.
    virtual void SaveMatrix(std::shared_ptr<LevelEntity::Board> matrix) = 0;

    virtual void Dispose() = 0;
};

}  // namespace Game::Controller::Level
