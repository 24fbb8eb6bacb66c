#pragma once
// IStageLine: the board's link lines between chained cells, drawn cell centre to cell centre.

#include "platform/core/Math.h"

namespace Game::Stage {

class IStageLine {
public:
    virtual ~IStageLine() = default;

    // Draws the link prev -> next in color.
    virtual void Connected(Core::Vector2Int prev, Core::Vector2Int next, Core::Color color) = 0;
    // Returns the link prev -> next drawn by Connected.
    virtual void Unconnected(Core::Vector2Int prev, Core::Vector2Int next) = 0;
    virtual void UnconnectedAll() = 0;
};

}  // namespace Game::Stage
