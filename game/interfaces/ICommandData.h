#pragma once
// ICommandData: a queued command. The queue hands it to the handler of its State().

#include "game/interfaces/CState.h"

namespace Game::Controller::Command {

class ICommandData {
public:
    virtual ~ICommandData() = default;
    virtual CState State() const = 0;
};

}  // namespace Game::Controller::Command
