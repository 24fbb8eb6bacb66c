/*
 * Gives combat entities their own base type, adding nothing to CBehaviour.
 */
#pragma once
#include "framework/behaviour/CBehaviour.h"

namespace Casual::Combat {

class CombatEntity : public Casual::CBehaviour {};

}  // namespace Casual::Combat
