#include "features/rate/RateEntity.h"

#include "framework/persist/Record.h"

// The record's reader and writer compile once, beside the record.
template const Norvik::Extra::Persist::RecordType& Norvik::Extra::Persist::RecordTypeOf<Game::RateEntity>();
