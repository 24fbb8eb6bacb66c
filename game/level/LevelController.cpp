/*
 * Keeps play progress in one in-memory record and draws random tile grades by weight. The
 * constructor builds the draw table and then loads or creates the record, so the other methods can
 * count on both. Accessors and changes reach the record through one checked getter, and a change
 * ends by writing the whole record out. The board array is shared by pointer with callers: some
 * methods edit it in place, others put a new array in its place.
 */
#include "game/level/LevelController.h"

#include <stdexcept>

#include "framework/persist/IPersist.h"
#include "framework/persist/Record.h"
#include "game/view/AdapScreenHelper.h"
#include "platform/app/Container.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "services/fx/IFX.h"

namespace Game::Controller::Level {

namespace {
constexpr int kColumns = 5;
}

LevelController::LevelController(App::Container& services)
    : LevelController(services.Resolve<Norvik::Extra::Persist::IPersist>(),
                      services.Resolve<Norvik::SDK::FX::IFX>()) {}

LevelController::LevelController(std::shared_ptr<Norvik::Extra::Persist::IPersist> writeable,
                                 std::shared_ptr<Norvik::SDK::FX::IFX> fx)
    : _writeable(std::move(writeable)), _fx(std::move(fx)) {
    if (!_writeable) {
        throw std::invalid_argument("LevelController: no persistence service");
    }
    // The running sums become 2, 7, 17, 47, 97 and 147; the lookup in GradeOf needs them in this
    // ascending order.
    constexpr int kGrades[] = {1, 2, 3, 4, 5, 6};
    constexpr int kWeights[] = {2, 5, 10, 30, 50, 50};
    int max = 0;
    for (int i = 0; i < 6; ++i) {
        max += kWeights[i];
        _ranInfos.push_back({kGrades[i], kWeights[i], max});
    }
    if (_writeable->Exists(Identifier)) {
        // A record that does not load is moved aside by the persistence service and comes back empty:
        // it then counts as no record, so the game does not stall on a missing board at every start.
        _levelData = _writeable->Load<LevelEntity>(Identifier);
        if (!_levelData) {
            Core::Log::Warning("LevelController: the stored level record did not load; starting a new one");
        }
    }
    if (!_levelData) {
        _levelData = std::make_shared<LevelEntity>();
        Save();
    }
}

// Dispose drops the record, so a later access throws here instead of dereferencing null. The grade
// draw does not use the record and is unaffected.
LevelEntity& LevelController::Data() const {
    if (!_levelData) {
        throw std::logic_error("LevelController: used after Dispose");
    }
    return *_levelData;
}

void LevelController::Save() {
    _writeable->Save(Identifier, Data());
}

double LevelController::Score() const {
    return Data().Score;
}

int LevelController::Multiple() const {
    return Data().Multiple;
}

int LevelController::ShufflePropCount() const {
    return Data().ShufflePropCount;
}
int LevelController::FilterPropCount() const {
    return Data().FilterPropCount;
}
int LevelController::DoublePropCount() const {
    return Data().DoublePropCount;
}
int LevelController::MultiplePropCount() const {
    return Data().MultiplePropCount;
}

// The first sum that reaches d wins: 17 gives grade 3, 18 gives grade 4. A d below 1 lands in the
// first bucket, one above 147 falls through to the last grade.
int LevelController::GradeOf(int d) const {
    for (const NodeRanInfo& info : _ranInfos) {
        if (info.ComparMaxValue >= d) {
            return info.Grade;
        }
    }
    return _ranInfos.back().Grade;
}

int LevelController::RanNodeGrade() {
    const int d = Core::Randoms::Rules().Range(1, _ranInfos.back().ComparMaxValue + 1);
    return GradeOf(d);
}

// Makes one draw per cell, advancing the shared rule random source each time, and leaves attaching
// and saving the board to the caller.
std::shared_ptr<LevelEntity::Board> LevelController::NewBoard(int cells) {
    auto board = std::make_shared<LevelEntity::Board>();
    board->reserve(static_cast<size_t>(cells));
    for (int i = 0; i < cells; ++i) {
        board->emplace_back(RanNodeGrade(), ENodeState::ENormal);
    }
    return board;
}

std::shared_ptr<LevelEntity::Board> LevelController::GetData() {
    LevelEntity& data = Data();
    const int n = Game::AdapScreenHelper::Row() * kColumns;
    if (!data.NodeDbData) {
        data.NodeDbData = NewBoard(n);
    } else {
        LevelEntity::Board& board = *data.NodeDbData;
        // A board stored on a screen with fewer rows: the new top rows come after the old cells, which
        // keeps x + y * 5 for every stored cell.
        if (board.size() < static_cast<size_t>(n)) {
            // Added cells start with grade 0, so the loop below fills them: going from 5 to 6 rows
            // appends indices 25 to 29.
            board.resize(static_cast<size_t>(n));
        }
        for (int i = 0; i < n; ++i) {
            if (board[static_cast<size_t>(i)].P <= 0) {
                // Only the grade is written; the cell's stored ball kind stays as it was.
                board[static_cast<size_t>(i)].P = RanNodeGrade();
            }
        }
    }
    Save();
    return data.NodeDbData;
}

void LevelController::ResetDate() {
    LevelEntity& data = Data();
    data.Score = 0;
    // This is a new array, so a pointer obtained earlier from GetData still refers to the old
    // board.
    data.NodeDbData = NewBoard(Game::AdapScreenHelper::Row() * kColumns);
    Save();
}

void LevelController::SetData(const std::vector<std::pair<int, int>>& cells) {
    LevelEntity& data = Data();
    if (!data.NodeDbData) {
        data.NodeDbData = NewBoard(Game::AdapScreenHelper::Row() * kColumns);
    }
    LevelEntity::Board& board = *data.NodeDbData;
    for (const auto& [index, grade] : cells) {
        if (index < 0 || static_cast<size_t>(index) >= board.size()) {
            Core::Log::Warning("LevelController: SetData skips cell " + std::to_string(index) +
                               " outside the board");
            continue;
        }
        // Edits the shared array in place, so holders of it see the change. A repeated index keeps
        // its last grade, and a grade of 0 or less is redrawn by the next GetData.
        board[static_cast<size_t>(index)].P = grade;
    }
    Save();
}

void LevelController::LevelUpMultiple() {
    Data().Multiple += 1;
    Save();
}

void LevelController::AddScore(double value) {
    LevelEntity& data = Data();
    // Uses the multiplier of this moment: at 3, a value of 10 adds 30, and points scored earlier
    // are not rescaled.
    data.Score += data.Multiple * value;
    Save();
}

void LevelController::SaveMatrix(std::shared_ptr<LevelEntity::Board> matrix) {
    // A null matrix leaves the record without a board, and the next GetData or SetData then draws
    // a new one.
    Data().NodeDbData = std::move(matrix);
    Save();
}

}  // namespace Game::Controller::Level

// The record's readers and writers, compiled once here for every user of the record.
template const Norvik::Extra::Persist::RecordType&
Norvik::Extra::Persist::RecordTypeOf<Game::Controller::Level::LevelEntity>();
