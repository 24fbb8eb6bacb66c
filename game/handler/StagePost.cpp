/*
 * Closes a move: the score goes to the level, the stage is unlocked for a real chain, at most one
 * cash event goes out, and the board is saved. OnPost decides whether an event is due and
 * SendCashEvent picks which one, using two first-time flags in a record fetched once at
 * construction.
 */
#include "game/handler/StagePost.h"

#include "framework/persist/IEntity.h"
#include "framework/persist/Record.h"
#include "game/consts/GameConst.h"
#include "game/level/ILevel.h"
#include "game/interfaces/IVexa.h"
#include "game/data/VexaGamingEntity.h"
#include "game/interfaces/IStage.h"
#include "platform/app/Container.h"
#include "platform/core/Random.h"
#include "services/fx/IFX.h"

namespace Game::Handler {

StagePost::StagePost(App::Container& services)
    : StagePost(HandlerContext::Of(services), services.Resolve<Controller::Level::ILevel>(),
                services.Resolve<Norvik::SDK::FX::IFX>(), services.Resolve<IVexa>(),
                services.Resolve<Norvik::Extra::Persist::IEntity>()) {}

StagePost::StagePost(std::shared_ptr<const HandlerContext> context,
                     std::shared_ptr<Controller::Level::ILevel> level,
                     std::shared_ptr<Norvik::SDK::FX::IFX> fx, std::shared_ptr<IVexa> vexa,
                     std::shared_ptr<Norvik::Extra::Persist::IEntity> entity)
    : PostHandler(std::move(context)),
      _level(std::move(level)),
      _fx(std::move(fx)),
      _vexa(std::move(vexa)),
      _entity(std::move(entity)) {
    // Without an entity store the record stays null, and SendCashEvent then skips both first-time
    // steps and goes straight to the regular rules.
    if (_entity) {
        _vexaGamingEntity = _entity->Get<VexaGamingEntity>();
    }
}

void StagePost::OnPost(const PostCommand& data) {
    _level->AddScore(data.Score);
    if (data.Len > 0) {
        _ctx->stage->Unlock();
    }
    if (_fx && _fx->FxReady() && data.Score > 0) {
        SendCashEvent(data);
    }
    _ctx->stageMatrix->SaveMatrix();
}

void StagePost::SendCashEvent(const PostCommand& data) {
    // The flag is set before the pop is requested and whether or not _vexa exists, so the next
    // scoring move goes on to the second step. The return keeps a move to a single event.
    if (_vexaGamingEntity && !_vexaGamingEntity->IsFirstPP) {
        _vexaGamingEntity->SetFirstPP();
        if (_vexa) {
            _vexa->DoSendFreePP();
        }
        return;
    }
    if (_vexaGamingEntity && !_vexaGamingEntity->IsFirstAM) {
        _vexaGamingEntity->SetFirsAM();
        _fx->SendEvent(GameConst::CURRENCY_AM, GameConst::FreeAM);
        return;
    }
    // The order matters: a chain that merged both kinds of ball reports only the PP one.
    if (data.PpNodeCount > 0) {
        _fx->SendEvent(GameConst::CURRENCY_PP, GameConst::LevelPP);
    } else if (data.AmNodeCount > 0) {
        _fx->SendEvent(GameConst::CURRENCY_AM, GameConst::LevelAM);
    } else if (data.Len < 3) {
        if (data.P >= 7) {
            _fx->SendEvent(GameConst::CURRENCY_PP, GameConst::BigNumberPP);
        }
    } else if (Core::Randoms::Rules().Range(0, 10) > 1) {
        _fx->SendEvent(GameConst::CURRENCY_PP, GameConst::ComboPP);
    } else {
        _fx->SendEvent(GameConst::CURRENCY_AM, GameConst::ComboAM);
    }
}

}  // namespace Game::Handler

// The record's readers and writers, compiled once here for every user of the record.
template const Norvik::Extra::Persist::RecordType&
Norvik::Extra::Persist::RecordTypeOf<Game::VexaGamingEntity>();
