#include "game/data/LottoEntity.h"

#include "framework/persist/Record.h"

// The record's readers and writers, compiled once here for every user of the record.
template const Norvik::Extra::Persist::RecordType& Norvik::Extra::Persist::RecordTypeOf<Game::LottoEntity>();
