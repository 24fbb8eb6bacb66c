#pragma once
// BaseHandler: the base of every move and prop handler: the board's four faces, the command queue and the
// audio service, handed over once by the board's Init. Handlers hold them without owning them (the
// service container owns the board, the queue and the audio service for the app's life).

#include "framework/audio/IAudio.h"
#include "game/command/ICommand.h"
#include "game/stage/IStageLine.h"
#include "game/stage/IStageMatrix.h"
#include "game/stage/IStageNode.h"

namespace Game::Stage {
class IStage;
}

namespace Game::Handler {

class BaseHandler {
public:
    virtual ~BaseHandler() = default;

    void Init(Stage::IStageMatrix* stageMatrix, Stage::IStageNode* stageNode, Stage::IStageLine* stageLine,
              Stage::IStage* stage, Controller::Command::ICommand* command,
              Norvik::Extra::Audio::IAudio* audio) {
        _stageMatrix = stageMatrix;
        _stageNode = stageNode;
        _stageLine = stageLine;
        _command = command;
        _stage = stage;
        _audio = audio;
    }

    virtual void Dispose() {
        _stageMatrix = nullptr;
        _stageNode = nullptr;
        _stageLine = nullptr;
        _command = nullptr;
        _stage = nullptr;
        _audio = nullptr;
    }

protected:
    Stage::IStageMatrix* _stageMatrix = nullptr;
    Stage::IStageNode* _stageNode = nullptr;
    Stage::IStageLine* _stageLine = nullptr;
    Controller::Command::ICommand* _command = nullptr;
    Stage::IStage* _stage = nullptr;
    Norvik::Extra::Audio::IAudio* _audio = nullptr;
};

}  // namespace Game::Handler
