#pragma once

#include "game/data/Bean.h"

namespace cfg {

// What Tables does with every loaded table, whatever its rows.
class TableBase {
public:
    virtual ~TableBase() = default;
    // Hands the registry of all loaded tables to every row (in list order).
    virtual void Resolve(const Registry& tables) = 0;
    // Hands the translator to every row (in list order).
    virtual void TranslateText(const Translator& translator) = 0;
};

}  // namespace cfg
