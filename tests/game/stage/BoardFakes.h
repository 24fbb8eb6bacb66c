/*
 * Implements the board's tile, pool, line, effect, level, view, audio, vibration, task and cash
 * interfaces in memory, so that a test can run a move and then read what happened from public
 * fields. The pool is the centre: its matrix stores a grade, a kind and a tile id per cell, and
 * the id leads through a table to the rented FakeTile, which carries its own grade, kind and
 * position. Matrix and tile are changed by separate calls, so code under test has to update both
 * to keep them in step. The other fakes mostly count or list calls, or give fixed neutral answers.
 * Counters are not reset here, so a test that cares about one phase clears them first.
 */
#pragma once
// Small stand-ins for the services around the board, recording what the board asks of them. The tile
// and its pool keep the timings of their awaitable animations on the virtual clock, so a move through
// the handlers takes the time it takes in play.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/audio/IAudio.h"
#include "framework/persist/IEntity.h"
#include "framework/vibration/IVibration.h"
#include "game/consts/StageConst.h"
#include "game/effect/IEffect.h"
#include "game/level/ILevel.h"
#include "game/line/ILine.h"
#include "game/node/INode.h"
#include "game/interfaces/ITask.h"
#include "game/interfaces/IVexa.h"
#include "game/data/VexaGamingEntity.h"
#include "game/view/IAtlas.h"
#include "game/view/ICamera.h"
#include "game/view/IResolution.h"
#include "platform/async/Delay.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Random.h"
#include "platform/scene/Sprite.h"
#include "services/fx/IFX.h"

namespace BoardTest {

using Core::Vector2Int;
using Core::Vector3;
using Game::ENodeState;

// ------------------------------------------------------------------------------------------- tiles

class FakeTile : public Game::ITile {
public:
    explicit FakeTile(int32_t id) : id_(id) {}

    int32_t GetInstanceID() const override { return id_; }
    Vector3 Position() const override { return pos; }
    int P() const override { return p; }
    void SetP(int value) override { p = value; }
    ENodeState NodeState() const override { return kind; }
    void SetNodeState(ENodeState state) override { kind = state; }
    Core::Color Color() const override { return {1, 1, 1, 1}; }
    // The score is 2 to the power of the grade: grade 4 gives 1 << 4 = 16, and a chain of grades
    // 2, 2 and 3 sums to 4 + 4 + 8 = 16. The shift is done in int, so the grade has to stay
    // between 0 and 30.
    double Score() const override { return static_cast<double>(1 << p); }
    // A null sprite is accepted and leaves face empty; ResetNode in the pool relies on this.
    void Show(int grade, Game::NodeSprite s) override {
        p = grade;
        face = s ? s->name() : "";
    }
    void Show(ENodeState k, int grade, Game::NodeSprite s) override {
        kind = k;
        Show(grade, std::move(s));
    }

    void DoSelectTween(int) override { selected = true; }
    void DoUnselectTween(int) override { selected = false; }
    // Counts changes into the wrong state, not calls: a second call while wrong is still set adds
    // no shake. DoUnselectWrongTween has to clear the flag before another shake is counted.
    void DoSelectWrongTween(int) override {
        if (!wrong) {
            wrong = true;
            ++shakes;
        }
    }
    void DoUnselectWrongTween() override { wrong = false; }
    void DoHitTween(Vector3, int) override { hit = true; }
    void DoUnHitTween() override { hit = false; }
    // The tile stands on its target as soon as the coroutine runs, and the wait follows. Code that
    // looks at the position during the animation therefore sees the end point, while the caller
    // still resumes after the full duration.
    Async::Task<> DoMergeReturnTween(Vector3 targetPos, Vector3, int duration) override {
        selected = false;
        pos = targetPos;
        co_await Async::Delay(duration);
    }
    void DoMergeTween(Vector3, int) override { selected = false; }
    Async::Task<> DoMaxValueTween(Vector3 center) override {
        pos = center;
        // 333 + 777 = 1110 on the virtual clock. The position has already been set to the centre
        // by then.
        co_await Async::Delay(333 + 7 * 111);
    }
    void DoShakeTween(float) override { ++swings; }
    void DoFallRentTween(Vector3, int) override {}
    void DoFallMoveTween(Vector3 targetPos, int) override { pos = targetPos; }
    // Leaves pos alone, unlike DoFallMoveTween, so a shuffle cannot be checked through the tile's
    // position.
    void DoShuffleMoveTween(Vector3, Vector3, int, int) override {}
    Async::Task<> DoFilterReturnTween(Vector3, int duration) override { co_await Async::Delay(duration); }
    // The two phases run one after the other, so the wait is their sum.
    Async::Task<> DoEnterMaxValue(Vector3, Vector3, int move, int scale) override {
        co_await Async::Delay(move + scale);
    }
    // Returns at once, because the interface gives the caller nothing to await. The grade change
    // runs on in the tile's own scope, and p still has its old value right after this call.
    void DoDoubleTween(int add, Game::NodeSprite sprite, Vector3, int duration) override {
        tasks.Start(Double(add, std::move(sprite), duration));
    }
    void DoResetTween(int grade, Game::NodeSprite sprite) override { Show(grade, std::move(sprite)); }
    Async::Task<> DoCrashTween(Vector3, int duration) override {
        // Counted before the wait, so a crash shows up as soon as the animation starts, even if
        // the clock never reaches its end.
        ++crashes;
        co_await Async::Delay(duration);
    }

    // The tile takes its new grade at half time, as the real one does.
    Async::Task<> Double(int add, Game::NodeSprite sprite, int duration) {
        // Integer halves: a duration of 333 changes the grade after 166. The coroutine ends there
        // and does not wait out the second half.
        co_await Async::Delay(duration / 2);
        // Adds to the grade held at this moment, not at the start, so a Show during the wait is
        // built upon. The pool's matrix is not touched; AddValue does that part.
        p += add;
        face = sprite ? sprite->name() : "";
    }

    // Key of this tile in the pool's nodes_ table. It stays the same when the tile is returned and
    // rented again.
    int32_t id_;
    Vector3 pos;
    int p = 0;
    ENodeState kind = ENodeState::ENormal;
    std::string face;
    bool selected = false, wrong = false, hit = false;
    // These totals survive a return to the pool, so a test holding a pointer can still read
    // crashes after the tile has been reused in another cell.
    int shakes = 0, swings = 0, crashes = 0;
    // Declared last and so destroyed first, while the fields that Double writes still exist.
    Async::TaskScope tasks;
};

// Tiles live in all_ for the life of the pool and move between two states: rented, with an entry
// in nodes_, or idle, waiting in idle_. A cell refers to its tile by id alone, so emptiness is
// decided by whether that id is rented, not by the grade in the cell.
class FakeNodePool : public Game::INode {
public:
    explicit FakeNodePool(int column = 5, int row = 5) { Resize(column, row); }

    // Replaces the cells but leaves nodes_, idle_ and rented_ as they are, so it belongs before
    // the first rent.
    void Resize(int column, int row) {
        column_ = column;
        row_ = row;
        matrix_.assign(static_cast<size_t>(column * row), {});
    }

    bool Equal(int x, int y, int value) override { return At(x, y).P == value; }
    bool IsEmpty(int x, int y) override { return Find(At(x, y).InstanceID) == nullptr; }
    bool IsEmpty(Vector2Int c) override { return IsEmpty(c.x, c.y); }
    Vector2Int GetCoord(int32_t id) override {
        // Ends early for ids that are not rented. Without this check, an id equal to the one in a
        // cleared cell would be reported as standing on the first empty cell.
        if (Find(id) == nullptr) {
            return Game::StageConst::ErrorCoord;
        }
        for (int y = 0; y < row_; ++y) {
            for (int x = 0; x < column_; ++x) {
                if (At(x, y).InstanceID == id) {
                    return {x, y};
                }
            }
        }
        return Game::StageConst::ErrorCoord;
    }
    Game::ITile* GetNode(Vector2Int c) override { return GetNode(c.x, c.y); }
    Game::ITile* GetNode(int x, int y) override { return Find(At(x, y).InstanceID); }
    int GetValue(Vector2Int c) override { return At(c.x, c.y).P; }
    int GetValue(int x, int y) override { return At(x, y).P; }
    Game::NodeData GetNodeData(int x, int y) override { return At(x, y); }
    // Exchanges whole records, tile ids included, so the tiles change cells without being touched.
    // Their positions stay as they were until a tween sets them.
    void SwapNode(int ox, int oy, int nx, int ny) override { std::swap(At(ox, oy), At(nx, ny)); }
    void SetValue(Vector2Int c, int p, ENodeState kind) override { SetValue(c.x, c.y, p, kind); }
    // Writes the matrix and leaves the tile's own grade and kind alone; the caller shows the new
    // value on the tile itself.
    void SetValue(int x, int y, int p, ENodeState kind) override {
        At(x, y).P = p;
        At(x, y).NodeState = kind;
    }
    // The matrix half of an upgrade. The tile's half comes later, from DoDoubleTween, so the two
    // grades differ until half of that tween's duration has passed.
    void AddValue(int x, int y, int p) override { At(x, y).P += p; }
    // The last two arguments are the columns and rows; the first two are ignored because tiles are
    // created on demand in RentNode.
    Async::Task<> PreLoad(int, int, int x, int y) override {
        Resize(x, y);
        co_return;
    }
    void RentNode(Game::Controller::Level::NodeDb value, int x, int y, Core::Vector2 position) override {
        RentNode(value.P, value.State(), x, y, position);
    }
    Game::ITile* RentNode(int p, ENodeState kind, int x, int y, Core::Vector2 position) override {
        FakeTile* tile;
        if (!idle_.empty()) {
            // The tile returned last is reused first, so a pointer kept by a test may soon stand
            // for a tile in a different cell.
            tile = idle_.back();
            idle_.pop_back();
        } else {
            all_.push_back(std::make_unique<FakeTile>(nextId_++));
            tile = all_.back().get();
        }
        if (static_cast<size_t>(tile->GetInstanceID()) >= nodes_.size()) {
            // Ids start at 1 and index the table directly, so slot 0 stays null: the first tile,
            // id 1, grows an empty table to two slots.
            nodes_.resize(static_cast<size_t>(tile->GetInstanceID()) + 1, nullptr);
        }
        nodes_[static_cast<size_t>(tile->GetInstanceID())] = tile;
        ++rented_;
        // Overwrites the cell without returning a tile already there, so the cell has to be empty
        // beforehand or the old tile stays rented with no cell.
        At(x, y) = Game::NodeData(kind, p, tile->GetInstanceID());
        tile->p = p;
        tile->kind = kind;
        // Uses the same names as the sprites made by FakeAtlas, so face reads alike whether it was
        // set here or by Show with an atlas sprite.
        tile->face = kind == ENodeState::EPPBall   ? "pp"
                     : kind == ENodeState::EAMBall ? "am"
                                                   : std::to_string(p);
        tile->pos = {position.x, position.y, 10};
        ++rents;
        return tile;
    }
    using Game::INode::ReturnNode;
    void ReturnNode(int x, int y, Game::ITile* tile) override {
        // The cast holds because RentNode creates each of the pool's tiles as a FakeTile; a tile
        // of another type must not be passed in.
        auto* fake = static_cast<FakeTile*>(tile);
        // Kind, flags and position are reset, while the grade and face keep their old values until
        // the next rent overwrites them.
        fake->kind = ENodeState::ENormal;
        fake->selected = fake->wrong = fake->hit = false;
        fake->pos = {};
        idle_.push_back(fake);
        At(x, y) = {};
        // The count drops just when the table still lists this tile, which keeps the unsigned
        // rented_ from wrapping below zero.
        if (Find(tile->GetInstanceID()) == tile) {
            nodes_[static_cast<size_t>(tile->GetInstanceID())] = nullptr;
            --rented_;
        }
        ++returns;
    }
    void ResetNode(Game::Controller::Level::NodeDb value, int x, int y) override {
        // The cell is written before the tile is looked up, so it already has the new value if the
        // call then throws for an empty cell.
        At(x, y).P = value.P;
        At(x, y).NodeState = value.State();
        FakeTile* tile = Find(At(x, y).InstanceID);
        if (tile == nullptr) {
            throw std::out_of_range("ResetNode: no tile");
        }
        // Passing no sprite leaves the tile's face empty after a reset, so check the grade rather
        // than the face.
        tile->DoResetTween(value.P, nullptr);
    }
    void FallNode(int ox, int oy, int nx, int ny) override {
        // Copy first, then clear the source, or the record would be lost. The target's old record
        // is overwritten, so it should be empty, and the two cells must differ: falling onto
        // itself would clear the cell.
        At(nx, ny) = At(ox, oy);
        At(ox, oy) = {};
    }
    void Dispose() override {}

    // Null for an empty cell, so tests check the result before using it.
    FakeTile* Tile(int x, int y) { return static_cast<FakeTile*>(GetNode(x, y)); }
    size_t Rented() const { return rented_; }

    // Running totals over the pool's life, with reused tiles counted again; Rented() gives the
    // number out at present.
    int rents = 0, returns = 0;

private:
    // Cells are stored row by row: with 5 columns, (2, 3) is at 2 + 3 * 5 = 17. The bounds check
    // covers the flat index alone, so callers keep x below column_; x = 5 in row 0 would give the
    // index of (0, 1).
    Game::NodeData& At(int x, int y) { return matrix_.at(static_cast<size_t>(x + y * column_)); }
    // Null for zero and negative ids, for ids past the end of the table and for tiles that have
    // been returned.
    FakeTile* Find(int32_t id) const {
        return id > 0 && static_cast<size_t>(id) < nodes_.size() ? nodes_[static_cast<size_t>(id)] : nullptr;
    }

    int column_ = 5, row_ = 5;
    std::vector<Game::NodeData> matrix_;
    std::vector<FakeTile*> nodes_;  // by tile id; nullptr: not rented
    size_t rented_ = 0;
    std::vector<std::unique_ptr<FakeTile>> all_;
    std::vector<FakeTile*> idle_;
    int32_t nextId_ = 1;
};

// ------------------------------------------------------------------------------------ lines, effects

class FakeLines : public Game::ILine {
public:
    using Key = std::pair<std::pair<float, float>, std::pair<float, float>>;
    int Count() const override { return static_cast<int>(lines.size()); }
    Async::Task<> PreLoad(int, int, int, int) override { co_return; }
    // The colour is dropped, and renting the same line twice leaves a single entry because lines
    // is a set.
    void RentLine(Vector3 s, Vector3 e, Core::Color) override { lines.insert(KeyOf(s, e)); }
    void ReturnLine(Vector3 s, Vector3 e) override {
        // Returning a line that is not out raises missing instead of failing, so a test can detect
        // unbalanced calls afterwards.
        if (lines.erase(KeyOf(s, e)) == 0) {
            ++missing;
        }
    }
    void ReturnAllLines() override { lines.clear(); }
    void Dispose() override {}
    // The key ignores z and keeps direction: a line from a to b is not the line from b to a.
    // Floats are compared exactly, so both ends must be computed the same way each time.
    static Key KeyOf(Vector3 s, Vector3 e) { return {{s.x, s.y}, {e.x, e.y}}; }
    bool Has(Vector2Int a, Vector2Int b) const {
        return lines.count(KeyOf(Game::StageConst::GetPosition(a), Game::StageConst::GetPosition(b))) != 0;
    }

    std::set<Key> lines;
    int missing = 0;
};

class FakeEffects : public Game::IEffect {
public:
    void Awake() override {}
    Async::Task<> Start() override { co_return; }
    // Holds the cells lit at present, not a history: playing twice on one cell needs a single stop
    // to clear it.
    void PlayHitEffect(Vector2Int cell, Vector3) override { hits.insert({cell.x, cell.y}); }
    void StopHitEffect(Vector2Int cell) override { hits.erase({cell.x, cell.y}); }
    void PlayMaxEffect(Vector3) override { Count("max"); }
    void PlayMaxValueEffect(Vector3) override { Count("maxValue"); }
    void PlayMergeEffect(Vector3, Core::Color) override { Count("merge"); }
    void PlaySelectEffect(Vector3, Core::Color) override { Count("select"); }
    void PlayConfettiEffect(Vector3 p) override {
        Count("confetti");
        confettiAt = p;
    }
    void PlayPPCardEffect(Vector3) override { Count("ppCard"); }
    void PlayAMCardEffect(Vector3) override { Count("amCard"); }
    Async::Task<> PlayLevelUpEffect(Vector3, Vector3, Core::Color) override {
        // Counted at the start, then held for 999 on the virtual clock, so a caller that awaits
        // the effect is delayed while the count is already visible.
        Count("levelUp");
        co_await Async::Delay(999);
    }
    void Count(const std::string& name) { ++played[name]; }
    int Played(const std::string& name) const {
        // Looks up without inserting, so asking about an effect that never played gives 0 and
        // leaves the map unchanged.
        auto it = played.find(name);
        return it == played.end() ? 0 : it->second;
    }

    std::map<std::string, int> played;
    std::set<std::pair<int, int>> hits;
    Vector3 confettiAt;
};

// ----------------------------------------------------------------------------------- the level record

class FakeLevel : public Game::Controller::Level::ILevel {
public:
    using Board = Game::Controller::Level::LevelEntity::Board;
    double Score() const override { return score; }
    int MinValue() const override { return 1; }
    int MaxValue() const override { return 6; }
    int Multiple() const override { return 1; }
    std::shared_ptr<Board> GetData() override { return board; }
    void ResetDate() override {}
    void SetData(const std::vector<std::pair<int, int>>&) override {}
    void LevelUpMultiple() override {}
    void AddScore(double value) override {
        score += value;
        // Raised here and in SaveMatrix, so one move that scores and stores its board adds at
        // least two.
        ++saves;
    }
    int RanNodeGrade() override {
        // Lets a test prove that a refill took its grade from a neighbour, since such a refill
        // leaves this at 0.
        ++draws;
        const int d = Core::Randoms::Rules().Range(1, 148);
        // Running upper limits for grades 1 to 6, so the first limit not below the draw decides. A
        // draw of 40 passes 2, 7 and 17 and stops at 47, giving grade 4; 98 to 147 give grade 6.
        // The order must stay ascending.
        constexpr int kMax[] = {2, 7, 17, 47, 97, 147};
        for (int g = 0; g < 6; ++g) {
            if (d <= kMax[g]) {
                return g + 1;
            }
        }
        return 6;
    }
    void SaveMatrix(std::shared_ptr<Board> matrix) override {
        // Keeps the caller's object rather than a copy, so later changes to that board are visible
        // through GetData.
        board = std::move(matrix);
        ++saves;
    }
    void Dispose() override {}

    // Starts as a default record, so GetData returns a non-null pointer before the first save.
    std::shared_ptr<Board> board = std::make_shared<Board>();
    double score = 0;
    int saves = 0;
    int draws = 0;
};

// ------------------------------------------------------------------------------------ view services

class FakeAtlas : public Game::IAtlas {
public:
    void Awake() override {}
    Async::Task<> Start() override { co_return; }
    std::shared_ptr<const Scene::Sprite> GetGameNodeSprite(ENodeState kind, int p) const override {
        // The two ball kinds share one sprite each whatever their grade, while other tiles get one
        // per grade.
        const std::string name = kind == ENodeState::EPPBall   ? "pp"
                                 : kind == ENodeState::EAMBall ? "am"
                                                               : std::to_string(p);
        // A reference into the map, so the sprite made below is stored and later calls return the
        // same pointer. The map is mutable because this getter is const.
        auto& s = sprites_[name];
        if (!s) {
            s = std::make_shared<Scene::Sprite>(name, 100, 100);
        }
        return s;
    }
    std::shared_ptr<const Scene::SpriteAtlas> RedeemGiftAtlas() const override { return nullptr; }

private:
    mutable std::map<std::string, std::shared_ptr<const Scene::Sprite>> sprites_;
};

// Screen pixels are world units times 100.
class FakeCamera : public Game::ICamera {
public:
    void Awake() override {}
    Async::Task<> Start() override { co_return; }
    Scene::Camera* UICamera() const override { return nullptr; }
    Scene::Camera* MainCamera() const override { return nullptr; }
    Scene::Camera* EffectCamera() const override { return nullptr; }
    // A touch at pixel (250, 130) becomes world (2.5, 1.3), with z always 0.
    Vector3 GameScreenToWorldPoint(Vector3 s) const override { return {s.x / 100.f, s.y / 100.f, 0}; }
    Vector3 UIScreenToWorldPoint(Vector3 p) const override { return p; }
    void Init(const Game::Bounds& b) override { bounds = b; }
    Scene::Camera* GetUICamera() const override { return nullptr; }
    Vector3 ConvertPosBetweenCameras(const Scene::Camera&, const Scene::Camera&, Vector3 p) const override {
        return p;
    }
    Game::Bounds bounds;
};

class FakeResolution : public Game::IResolution {
public:
    Async::Task<> PreLoad() override { co_return; }
    void Init(const Game::Bounds& b) override { bounds = b; }
    void Dispose() override {}
    Game::Bounds bounds;
};

// ------------------------------------------------------------------------- audio, vibration, tasks

class FakeAudio : public Norvik::Extra::Audio::IAudio {
public:
    Async::Task<> PreLoad(std::vector<std::string>) override { co_return; }
    Async::Task<> PreLoad(std::string, std::vector<std::string>) override { co_return; }
    void SetLoadBasePath(const std::string&) override {}
    void SimplePlaySound(const std::string& name, int32_t delay, const std::string&) override {
        // Recorded when requested, with the delay kept as data, so the list is in call order and
        // not in the order the sounds would be heard.
        sounds.push_back({name, delay});
    }
    void PlaySound(const std::string&, int32_t) override {}
    void StopSound(const std::string&) override {}
    void StopAllSound() override {}
    Async::Task<> SetMusicVolume(std::string, float, float) override { co_return; }
    void SimplePlayMusic(const std::string&, float, const std::string&) override {}
    void PlayMusic(const std::string&, float) override {}
    void PauseMusic() override {}
    bool TryUnpauseMusic() override { return false; }
    void SimpleOverlyingMusic(const std::string&, float, float, float) override {}
    void OverlyingMusic(const std::string&, float, float, float) override {}
    void SimpleStopOverlyingMusic(const std::string&, float, float) override {}
    void StopOverlyingMusic(const std::string&, float, float) override {}

    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& s : sounds) {
            n.push_back(s.first);
        }
        return n;
    }
    std::vector<std::pair<std::string, int>> sounds;
};

class FakeVibration : public Norvik::Extra::Vibration::IVibration {
public:
    void Vibrate() override {}
    void VibratePop() override {}
    void VibratePeek() override {}
    void VibrateNope() override {}
    // The one call that leaves a trace; the presets and the pattern overload do nothing, so shots
    // does not show them.
    void Vibrate(int64_t ms) override { shots.push_back(ms); }
    void Vibrate(std::vector<int64_t>, int) override {}
    bool HasVibrator() override { return true; }
    void SetMute(bool) override {}
    void Cancel() override {}
    std::vector<int64_t> shots;
};

// No tasks and no reward: a base for fakes that care about a few slots.
class NullTask : public Game::ITask {
public:
    void Awake() override {}
    Async::Task<> Start() override { co_return; }
    std::shared_ptr<Game::TaskEntity> GetTaskEntity() const override { return nullptr; }
    void AddTask(cfg::Game::TaskType, int) override {}
    std::vector<cfg::Game::VexaTask> GetTasks(int) const override { return {}; }
    bool CanRedeem() const override { return false; }
    void Redeem() override {}
    int GetDayIndex() const override { return 0; }
    int GetRecordNum(int) const override { return 0; }
    void FillTask(int) override {}
    std::string GetRewardStr() const override { return "$1000"; }
    bool IsCashOutThisRound() const override { return false; }
    bool TaskDisappear() const override { return true; }
    void RedeemSuccess() override {}
};

class FakeTask : public NullTask {
public:
    // Calls are kept separately and in order, not summed per type, so a test can check the
    // sequence as well as the amounts.
    void AddTask(cfg::Game::TaskType type, int count) override { calls.push_back({type, count}); }
    std::vector<std::pair<cfg::Game::TaskType, int>> calls;
};

// ---------------------------------------------------------------------------------------- cash side

class FakeFX : public Norvik::SDK::FX::IFX {
public:
    bool FxReady() const override { return ready; }
    void SendEvent(const std::string&) override {}
    void SendEvent(const std::string& currency, const std::string& eventName) override {
        // Joined as currency, colon, event name, so a test compares one string per event.
        events.push_back(currency + ":" + eventName);
    }
    // The extra payload is dropped and the event is recorded like the two-argument form. The
    // single-argument form above records nothing.
    void SendEvent(const std::string& c, const std::string& e, std::any) override { SendEvent(c, e); }
    std::string SendEventWithUnitId(const std::string&, const std::string&) override { return ""; }
    std::string SendEventWithUnitId(const std::string&, const std::string&, std::any) override { return ""; }
    void SendReview(const std::string&, int32_t, const std::string&, const std::string&,
                    std::function<void(bool, std::string)>) override {}
    void CancelEvent(const std::string&) override {}
    bool HasEvent(const std::string&) const override { return false; }
    int32_t GetShowAdNumber() const override { return 0; }
    int32_t GetDayActive() const override { return 0; }
    int32_t GetLevel() const override { return 0; }
    void SetLevel(int32_t) override {}
    std::optional<Norvik::SDK::FX::FXData> GetFXData(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<Norvik::SDK::FX::FXData> GetFXData(const std::string&, const std::string&,
                                                     std::any) override {
        return std::nullopt;
    }
    bool GetFXData(const std::string&, const std::string&, std::optional<Norvik::SDK::FX::FXData>&) override {
        // Returns false and leaves the output argument as the caller set it.
        return false;
    }
    bool GetFXData(const std::string&, const std::string&, std::any,
                   std::optional<Norvik::SDK::FX::FXData>&) override {
        return false;
    }
    std::optional<VexaNS::VexaItem> GetVexaItem(const std::string&, int32_t) const override {
        return std::nullopt;
    }
    const std::vector<VexaNS::VexaItem>* GetVexaItems(const std::string&) const override { return nullptr; }
    std::optional<VexaNS::VexaItemCondition> GetVexaItemCondition(const std::string&, int32_t,
                                                                  const std::string&) const override {
        return std::nullopt;
    }
    float GetCurrentCash(const std::string&) const override { return 0; }
    std::string GetCurrentCashStr(const std::string&) const override { return ""; }
    float GetTargetCash(const std::string&, int32_t) const override { return 0; }
    std::string GetTargetCashStr(const std::string&, int32_t) const override { return ""; }
    void CollectCash(const std::string&, bool) override {}
    void SubCash(const std::string&, float) override {}
    void LocalAddCash(const std::string&, float, bool) override {}
    bool JudgeOp(int32_t, const std::string&, int32_t) const override { return false; }
    bool CheckEmail(const std::string&) const override { return false; }
    std::string CentToString(int32_t) const override { return ""; }
    std::string CentToString(float) const override { return ""; }
    bool ShowCollectWithEvent(const std::string&, const std::string&, std::string&,
                              std::optional<VexaNS::CanShowResult>&) override {
        return false;
    }

    // Off until a test switches it on.
    bool ready = false;
    std::vector<std::string> events;
};

class FakeVexa : public Game::IVexa {
public:
    void Awake() override {}
    Async::Task<> Start() override { co_return; }
    int64_t OnlineTotalDuration() const override { return 0; }
    void ClearOnlineDuration() override {}
    void SetFxResult(const std::string&, Game::FXResult) override {}
    Async::Task<> SendEventSync(std::string, std::string) override { co_return; }
    void DoSendFreePP() override { ++freePP; }
    const cfg::Game::RedeemGiftConfig* AddScatterFrag(int) override { return nullptr; }
    void NextDay() override {}
    int freePP = 0;
};

// One live gaming record; saves are counted.
class FakeEntity : public Norvik::Extra::Persist::IEntity {
public:
    // The record passed in is counted but not stored; its contents are read from gaming, which is
    // the live object.
    void Save(const Norvik::Extra::Persist::IBaseEntity&) override { ++saves; }
    std::shared_ptr<void> GetRecord(const Norvik::Extra::Persist::RecordType&, int32_t) override {
        // The type and id are ignored, and the caller gets a shared untyped pointer to the same
        // object each time. It may be cast back to VexaGamingEntity and nothing else, and changes
        // made through it are seen by the test.
        return gaming;
    }
    std::shared_ptr<Game::VexaGamingEntity> gaming = std::make_shared<Game::VexaGamingEntity>();
    int saves = 0;
};

}  // namespace BoardTest
