// The game's services in bind order. Each row binds an interface (or an abstract handler class) to its
// implementation; the ten controllers among them are woken and started in this order. Resolving ITouch
// (row 9) already makes the command queue and the eight stage handlers it takes.

#include "cashout/vexa/VexaManager.h"
#include "features/redpoint/RedPointController.h"
#include "features/rewardanim/RewardAnimManager.h"
#include "features/task/TaskController.h"
#include "game/boot/GameBootstrap.h"
#include "game/command/CommandController.h"
#include "game/config/ConfigController.h"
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
#include "game/level/LevelController.h"
#include "game/line/LineController.h"
#include "game/node/NodeController.h"
#include "game/stage/StageController.h"
#include "game/touch/TouchController.h"
#include "game/view/AtlasController.h"
#include "game/view/CameraController.h"
#include "game/view/ResolutionController.h"
#include "minigames/lotto/LottoController.h"

namespace Game::Boot {

namespace {

// Makes one table row. The lambda captures nothing, so it converts to the plain function pointer
// that Binding holds, with both types fixed at compile time. Row<IConfig,
// ConfigController>("IConfig") thus ends in BindService<IConfig, ConfigController>("IConfig") once
// BindServices calls the row. The name is kept as a bare pointer and must outlive the table, as a
// string literal does.
template <class TI, class TImpl>
GameBootstrap::Binding Row(const char* name) {
    return {name,
            [](GameBootstrap& bootstrap, const char* bound) { bootstrap.BindService<TI, TImpl>(bound); }};
}

}  // namespace

// BindServices walks this table from top to bottom and each row adds one resolver, so
// ResolveObjects asks for the services in the same order. A row does not say whether its service
// is a controller: BindService checks at compile time whether the implementation derives from
// IController, and only such rows take part in the injection, Awake and Start passes.
const std::vector<GameBootstrap::Binding>& GameBootstrap::Bindings() {
    using namespace Game::Handler;
    using Controller::ITouch;
    using Controller::TouchController;
    using Controller::Command::CommandController;
    using Controller::Command::ICommand;
    using Controller::Level::ILevel;
    using Controller::Level::LevelController;
    using Stage::IStage;
    using Stage::StageController;
    // Built once, on the first call, and shared by reference afterwards. Moving a row changes the
    // start-up order: ILevel, in third place, is asked for after IConfig and IAtlas, and a
    // controller moved above one it relies on would be woken and started too early.
    static const std::vector<Binding> rows{
        Row<IConfig, ConfigController>("IConfig"),
        Row<IAtlas, AtlasController>("IAtlas"),
        Row<ILevel, LevelController>("ILevel"),
        Row<ITask, TaskController>("ITask"),
        Row<ILotto, LottoController>("ILotto"),
        Row<ICamera, CameraController>("ICamera"),
        Row<ILine, LineController>("ILine"),
        Row<INode, NodeController>("INode"),
        Row<ITouch, TouchController>("ITouch"),
        Row<IResolution, ResolutionController>("IResolution"),
        Row<IEffect, EffectController>("IEffect"),
        Row<IStage, StageController>("IStage"),
        Row<TouchHandler, StageTouch>("TouchHandler"),
        Row<ConnectHandler, StageConnect>("ConnectHandler"),
        Row<MergeHandler, StageMerge>("MergeHandler"),
        Row<FallHandler, StageFall>("FallHandler"),
        Row<BoomHandler, StageBoom>("BoomHandler"),
        Row<HitHandler, StageHit>("HitHandler"),
        Row<VEXAHandler, StageVEXA>("VEXAHandler"),
        Row<PostHandler, StagePost>("PostHandler"),
        Row<ShuffleHandler, PropShuffle>("ShuffleHandler"),
        Row<FilterHandler, PropFilter>("FilterHandler"),
        Row<DoubleHandler, PropDouble>("DoubleHandler"),
        Row<CrashHandler, PropCrash>("CrashHandler"),
        Row<ICommand, CommandController>("ICommand"),
        Row<IVexa, VexaManager>("IVexa"),
        Row<IRedPoint, RedPointController>("IRedPoint"),
        Row<IRewardAnim, RewardAnimManager>("IRewardAnim"),
    };
    return rows;
}

}  // namespace Game::Boot
