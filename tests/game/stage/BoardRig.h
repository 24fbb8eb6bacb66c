/*
 * Turns a board written as text into a running game and reads the result back in the same text
 * form, so a test can compare whole boards as strings. Start stores the parsed cells in the fake
 * level, loads the real parts if asked, resolves the controllers and raises the start event.
 * Press, MoveTo and Release then inject pointer input and run one frame each, and Settle runs the
 * loop until the move is over. Start has to come first, since touch, command and stage are null
 * before it. The service container, the rules' random source and the pointer input are
 * process-wide, so only one rig may be alive at a time.
 */
#pragma once
// The board wired as the start-up wires it, on the virtual clock, around the stand-ins of BoardFakes.h:
// container bindings, the handlers resolved through the touch service, Init, "GameStart". Touches go in
// as board coordinates (turned into the screen pixels that the stand-in camera maps back). With real
// parts, the tiles, lines, effects and atlas are the game's own, made from the repository's assets.
// BoardRig has no test framework in it, so the benchmarks use it too.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BoardFakes.h"
#include "framework/event/EventManager.h"
#include "framework/extra/Services.h"
#include "game/command/CommandController.h"
#include "game/effect/EffectController.h"
#include "game/handler/PropCrash.h"
#include "game/handler/PropDouble.h"
#include "game/handler/PropFilter.h"
#include "game/handler/PropShuffle.h"
#include "game/handler/StageBoom.h"
#include "game/handler/StageConnect.h"
#include "game/handler/StageFall.h"
#include "game/handler/StageHit.h"
#include "game/handler/StageMerge.h"
#include "game/handler/StagePost.h"
#include "game/handler/StageTouch.h"
#include "game/handler/StageVEXA.h"
#include "game/line/LineController.h"
#include "game/node/Node.h"
#include "game/node/NodeController.h"
#include "game/stage/StageController.h"
#include "game/touch/TouchController.h"
#include "game/view/AtlasController.h"
#include "platform/app/Container.h"
#include "platform/app/EventBus.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/Input.h"
#include "platform/scene/SceneManager.h"

namespace BoardTest {

using namespace Game;
using namespace Game::Handler;

// "6 2 4 3 5 / 2 5 3 4 1 / ..." (top row first) into stored cells at x + y * 5.
inline std::vector<Controller::Level::NodeDb> ParseBoard(const std::string& text) {
    // Starts with one open row, so a text without any "/" is a one-row board. Words are split at
    // white space, so the slash needs a space on both sides.
    std::vector<std::vector<int>> rows(1);
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        if (word == "/") {
            rows.emplace_back();
        } else {
            rows.back().push_back(std::stoi(word));
        }
    }
    const int row = static_cast<int>(rows.size());
    // The width is fixed at five: further numbers in a row are ignored, and every row needs at
    // least five, as the index below is not checked.
    std::vector<Controller::Level::NodeDb> cells(static_cast<size_t>(row * 5));
    for (int r = 0; r < row; ++r) {
        for (int x = 0; x < 5; ++x) {
            // Flips the rows, because the text has the top row first and storage has the bottom
            // row first. With five rows, the second number of the text (r = 0, x = 1) lands in
            // cell 1 + 4 * 5 = 21, and the last line fills cells 0 to 4.
            cells[static_cast<size_t>(x + (row - 1 - r) * 5)] = {
                rows[static_cast<size_t>(r)][static_cast<size_t>(x)], ENodeState::ENormal};
        }
    }
    return cells;
}

// The inverse of ParseBoard for grades; the cell states are dropped. It leaves no trailing space
// or slash, so the result equals a literal written in the usual form.
inline std::string FormatBoard(const std::vector<Controller::Level::NodeDb>& cells, int row) {
    std::string s;
    for (int y = row - 1; y >= 0; --y) {
        for (int x = 0; x < 5; ++x) {
            s += std::to_string(cells[static_cast<size_t>(x + y * 5)].P);
            s += x < 4 ? " " : "";
        }
        s += y > 0 ? " / " : "";
    }
    return s;
}

// Runs the task on the loop until it ends and rethrows its failure.
template <class T>
T RunTask(Loop::MainLoop& loop, Async::Task<T> task) {
    Async::Task<T> started = Async::Start(std::move(task));
    // The limit is 10 seconds of loop time, so a task that never completes ends in an exception
    // instead of a hang.
    if (!loop.RunUntil([&] { return started.IsDone(); }, 10000)) {
        throw std::runtime_error("task did not end");
    }
    return started.Result();
}

class BoardRig {
public:
    explicit BoardRig(bool realParts = false) : scene(loop), real(realParts) {
        // Tests push the values they care about; the fixed seed underneath makes the draws they
        // leave open the same in each run.
        random = std::make_shared<Core::ScriptedRandom>(std::make_shared<Core::Random>(7));
        Core::Randoms::SetRules(random);
        bus = std::make_shared<App::EventBus>();
        events = std::make_shared<Norvik::Extra::Event::EventManager>(bus);
        // Global lookups now reach this rig's own container, which is a member; the destructor has
        // to take the pointer back before the container is gone.
        Norvik::Extra::Services::Use(&services);

        // The fakes are bound first in every mode. With real parts, PreLoad later binds INode,
        // ILine, IEffect and IAtlas again.
        services.Instance<INode>(nodes);
        services.Instance<ILine>(lines);
        services.Instance<IEffect>(effects);
        services.Instance<Controller::Level::ILevel>(level);
        services.Instance<IAtlas>(atlas);
        services.Instance<ICamera>(camera);
        services.Instance<IResolution>(resolution);
        services.Instance<Norvik::Extra::Audio::IAudio>(audio);
        services.Instance<Norvik::Extra::Vibration::IVibration>(vibration);
        services.Instance<Norvik::SDK::FX::IFX>(fx);
        services.Instance<IVexa>(vexa);
        services.Instance<ITask>(task);
        services.Instance<Norvik::Extra::Persist::IEntity>(entity);
        services.Instance<Norvik::Extra::Event::IEvent>(events);

        // These are bindings for Start to resolve, after PreLoad and after any rebinding by the
        // test, so the controllers find the final parts. The casts in Start and in the accessors
        // further down rely on exactly these concrete types.
        services.Singleton<Controller::ITouch, Controller::TouchController>();
        services.Singleton<Stage::IStage, Stage::StageController>();
        services.Singleton<TouchHandler, StageTouch>();
        services.Singleton<ConnectHandler, StageConnect>();
        services.Singleton<MergeHandler, StageMerge>();
        services.Singleton<FallHandler, StageFall>();
        services.Singleton<BoomHandler, StageBoom>();
        services.Singleton<HitHandler, StageHit>();
        services.Singleton<VEXAHandler, StageVEXA>();
        services.Singleton<PostHandler, StagePost>();
        services.Singleton<ShuffleHandler, PropShuffle>();
        services.Singleton<FilterHandler, PropFilter>();
        services.Singleton<DoubleHandler, PropDouble>();
        services.Singleton<CrashHandler, PropCrash>();
        services.Singleton<Controller::Command::ICommand, Controller::Command::CommandController>();
    }

    virtual ~BoardRig() {
        // The destructor body runs before the members are destroyed, so both global pointers are
        // cleared while the container and the random source still exist.
        Norvik::Extra::Services::Use(nullptr);
        Core::Randoms::SetRules(nullptr);
    }

    // Stores the board, wires everything, draws it and raises "GameStart"; runs one frame so the
    // start's hint and cash-ball commands are handled.
    void Start(const std::string& board) {
        *level->board = ParseBoard(board);
        // The height follows from the text, for example 35 cells make 7 rows. It has to be known
        // before PreLoad, which sizes the pools by it, and before Init.
        row = static_cast<int>(level->board->size() / 5);
        nodes->Resize(5, row);
        PreLoad();
        // The first resolve comes after PreLoad, since a controller built earlier could still hold
        // the fake tiles and lines.
        touch = std::static_pointer_cast<Controller::TouchController>(services.Resolve<Controller::ITouch>());
        command = std::static_pointer_cast<Controller::Command::CommandController>(
            services.Resolve<Controller::Command::ICommand>());
        stage = std::static_pointer_cast<Stage::StageController>(services.Resolve<Stage::IStage>());
        stage->Init(row);
        bus->Call("GameStart");
        loop.RunFrame();
    }

    // The real parts preload as the game manager does and take the place of the stand-ins.
    void PreLoad() {
        if (!real) {
            return;
        }
        // The path comes from a build-time macro, so the assets are found whatever the working
        // directory is.
        auto vfs =
            std::make_shared<App::VirtualFileSystem>(std::filesystem::path(TILECHAIN_SOURCE_DIR) / "Assets");
        realAtlas->SetFileSystem(vfs);
        realAtlas->Awake();
        // The atlas is loaded to the end before the node controller is made from it and before any
        // tile is preloaded.
        RunTask(loop, realAtlas->Start());
        realNodes = std::make_shared<NodeController>(vfs, realAtlas);
        realLines = std::make_shared<LineController>(vfs);
        realEffects->SetFileSystem(vfs);
        realEffects->Awake();
        RunTask(loop, realEffects->Start());
        RunTask(loop, realNodes->PreLoad(row * 5, 5, 5, row));
        // The last two arguments are in the opposite order to the call above: the tiles take 5 and
        // then row, the lines take row and then 5. On a five-row board a mix-up would not show.
        RunTask(loop, realLines->PreLoad(row * 5, 5, row, 5));
        services.Instance<INode>(realNodes);
        services.Instance<ILine>(realLines);
        services.Instance<IEffect>(realEffects);
        services.Instance<IAtlas>(realAtlas);
    }

    // The value matrix now, top row first.
    std::string Board() {
        // Resolved instead of using the nodes member, so the same code reads the fake pool or the
        // real one, whichever is bound.
        std::shared_ptr<INode> pool = services.Resolve<INode>();
        std::vector<Controller::Level::NodeDb> cells(static_cast<size_t>(row * 5));
        for (int y = 0; y < row; ++y) {
            for (int x = 0; x < 5; ++x) {
                cells[static_cast<size_t>(x + y * 5)].P = pool->GetValue(x, y);
            }
        }
        return FormatBoard(cells, row);
    }
    // Reads the fake level, so it shows the saved board only while that fake is the bound ILevel;
    // a test with its own level record has to read that record instead.
    std::string Saved() { return FormatBoard(*level->board, row); }

    // Screen pixels of a board position.
    static Core::Vector2 Screen(Core::Vector2 board) { return {board.x * 100.f, (board.y - 1.5f) * 100.f}; }
    // Cells are 1.8 units wide, so the middle of (2, 3) is (4.5, 6.3). Screen turns that into the
    // pixel (450, 480): it takes off the 1.5 units that a touch is raised by on its way to the
    // board, then scales by 100.
    static Core::Vector2 Centre(Vector2Int c) { return {1.8f * static_cast<float>(c.x) + 0.9f, 1.8f * static_cast<float>(c.y) + 0.9f}; }

    // The frame after the injection lets the game handle this event before the next one is
    // injected; MoveTo and Release do the same.
    void Press(Vector2Int c) {
        Scene::Input::InjectPointerDown(Screen(Centre(c)));
        loop.RunFrame();
    }
    void MoveTo(Vector2Int c) {
        Scene::Input::InjectPointerMove(Screen(Centre(c)));
        loop.RunFrame();
    }
    void Release() {
        // Lifts the pointer where it already is, so the release cannot add another cell to the
        // chain.
        Scene::Input::InjectPointerUp(Scene::Input::mousePosition());
        loop.RunFrame();
    }
    // Press on the first cell, one frame per further cell, release in the next frame.
    void Drag(const std::vector<Vector2Int>& cells) {
        // The list must hold at least one cell. A single cell gives a press and a release without
        // a move.
        Press(cells.front());
        for (size_t i = 1; i < cells.size(); ++i) {
            MoveTo(cells[i]);
        }
        Release();
    }
    // Runs until the move's post step has released the board (or 10 s passed).
    bool Settle() {
        // Both conditions count, as a command can still be waiting while the board is unlocked.
        // The extra 50 ms run only after success; the comma then yields true, while a timeout
        // returns false at once.
        return loop.RunUntil([this] { return !stage->IsLock() && command->Pending() == 0; }, 10000) &&
               (loop.Advance(50), true);
    }

    StageTouch& Touch() { return static_cast<StageTouch&>(*services.Resolve<TouchHandler>()); }
    StageConnect& Connect() { return static_cast<StageConnect&>(*services.Resolve<ConnectHandler>()); }
    StageVEXA& Vexa() { return static_cast<StageVEXA&>(*services.Resolve<VEXAHandler>()); }
    StageHit& Hit() { return static_cast<StageHit&>(*services.Resolve<HitHandler>()); }

    // Declared ahead of scene, whose constructor takes the loop: members are built in this order
    // and destroyed in reverse, so the loop also outlives the rest.
    Loop::MainLoop loop{Loop::ClockMode::Virtual};
    Scene::SceneManager scene;
    std::shared_ptr<Core::ScriptedRandom> random;
    std::shared_ptr<App::EventBus> bus;
    std::shared_ptr<Norvik::Extra::Event::EventManager> events;

    // The fakes live on even when real parts replace them in the container, which lets a test
    // check that they were left untouched, for example that nodes->rents is still 0.
    std::shared_ptr<FakeNodePool> nodes = std::make_shared<FakeNodePool>();
    std::shared_ptr<FakeLines> lines = std::make_shared<FakeLines>();
    std::shared_ptr<FakeEffects> effects = std::make_shared<FakeEffects>();
    std::shared_ptr<FakeLevel> level = std::make_shared<FakeLevel>();
    std::shared_ptr<FakeAtlas> atlas = std::make_shared<FakeAtlas>();
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::shared_ptr<FakeResolution> resolution = std::make_shared<FakeResolution>();
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
    std::shared_ptr<FakeVibration> vibration = std::make_shared<FakeVibration>();
    std::shared_ptr<FakeFX> fx = std::make_shared<FakeFX>();
    std::shared_ptr<FakeVexa> vexa = std::make_shared<FakeVexa>();
    std::shared_ptr<FakeTask> task = std::make_shared<FakeTask>();
    std::shared_ptr<FakeEntity> entity = std::make_shared<FakeEntity>();

    App::Container services;
    std::shared_ptr<Controller::TouchController> touch;
    std::shared_ptr<Controller::Command::CommandController> command;
    std::shared_ptr<Stage::StageController> stage;
    int row = 5;

    bool real = false;
    // The atlas and effect controllers exist from the start and get their file system in PreLoad.
    // The node and line controllers need it in their constructors, so their pointers stay null in
    // a rig without real parts.
    std::shared_ptr<AtlasController> realAtlas = std::make_shared<AtlasController>();
    std::shared_ptr<EffectController> realEffects = std::make_shared<EffectController>();
    std::shared_ptr<NodeController> realNodes;
    std::shared_ptr<LineController> realLines;
};

}  // namespace BoardTest
