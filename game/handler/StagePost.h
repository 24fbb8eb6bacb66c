#pragma once
// StagePost: the end of a move. Adds the move's score, releases the move's input lock, sends the move's
// cash event while the cash service is ready and the move scored, and saves the board.
//
// Cash event, first rule that applies: the first such move the free PayPal pop through IVexa ("FreePP"),
// the second "FreeAM"; then "LevelPP" when a PayPal ball merged, else "LevelAM" when an Amazon ball
// merged; a two-tile chain "BigNumberPP" only for a new grade of 7 or more; longer chains "ComboPP" for
// rule draws 2..9 of 0..9, else "ComboAM".
//
// Only a real move (a chain, Len > 0) releases the move lock: the zero cash-ball steps of "GameStart" and
// "FXOpen" hold no lock, so one of them ending mid-move must not free a board whose tiles still fall.

#include <memory>

#include "game/handler/Handlers.h"

namespace App {
class Container;
}
namespace Game {
class IVexa;
struct VexaGamingEntity;
}  // namespace Game
namespace Game::Controller::Level {
class ILevel;
}
namespace Norvik::SDK::FX {
class IFX;
}
namespace Norvik::Extra::Persist {
class IEntity;
}

namespace Game::Handler {

class StagePost : public PostHandler {
public:
    explicit StagePost(App::Container& services);
    StagePost(std::shared_ptr<const HandlerContext> context, std::shared_ptr<Controller::Level::ILevel> level,
              std::shared_ptr<Norvik::SDK::FX::IFX> fx, std::shared_ptr<IVexa> vexa,
              std::shared_ptr<Norvik::Extra::Persist::IEntity> entity);

    void OnPost(const PostCommand& data) override;

private:
    void SendCashEvent(const PostCommand& data);

    std::shared_ptr<Controller::Level::ILevel> _level;
    std::shared_ptr<Norvik::SDK::FX::IFX> _fx;
    std::shared_ptr<IVexa> _vexa;
    std::shared_ptr<Norvik::Extra::Persist::IEntity> _entity;
    std::shared_ptr<VexaGamingEntity> _vexaGamingEntity;
};

}  // namespace Game::Handler
