#pragma once
// ILine: the pool of link lines drawn between chained tiles, keyed by the link's two end positions.
//
// A link is directed: the key of (A, B) differs from that of (B, A). Positions are world positions of
// cell centres (depth 10). Callers hold no line. Main thread only.

#include "platform/async/Task.h"
#include "platform/core/Math.h"

namespace Game {

class ILine {
public:
    virtual ~ILine() = default;

    // Lines drawn now.
    virtual int Count() const = 0;
    // Loads the line template and preloads preloadCount idle lines, at most threshold a frame; x and y
    // are not used.
    virtual Async::Task<> PreLoad(int preloadCount, int threshold, int x, int y) = 0;
    // Draws the link from start to end in color. The board never draws one link twice without
    // returning it in between.
    virtual void RentLine(Core::Vector3 start, Core::Vector3 end, Core::Color color) = 0;
    // Returns the line of the link (start, end); a link that is not drawn is logged and nothing changes.
    virtual void ReturnLine(Core::Vector3 start, Core::Vector3 end) = 0;
    // Returns every drawn line.
    virtual void ReturnAllLines() = 0;

    virtual void Dispose() = 0;
};

}  // namespace Game
