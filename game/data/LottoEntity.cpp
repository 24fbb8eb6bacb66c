#include "game/data/LottoEntity.h"

#include "framework/persist/Record.h"

// The records' readers and writers, compiled once here for every user of the records.
template const Norvik::Extra::Persist::RecordType& Norvik::Extra::Persist::RecordTypeOf<Game::LottoEntity>();
template const Norvik::Extra::Persist::RecordType& Norvik::Extra::Persist::RecordTypeOf<Game::LottoRecordEntity>();
