#pragma once
// Game::StageConst: the board's geometry and fixed values. A cell (x, y) is drawn at
// (1.8 x + 0.9, 1.8 y + 0.9 - 1.5, 10).

#include <array>
#include <climits>

#include "platform/core/Math.h"

namespace Game {

class StageConst {
public:
    static constexpr float RefrenceScreenHeight = 1920;
    static constexpr float RefrenceScreenWidth = 1080;
    static constexpr int Row = 7;
    static constexpr int Column = 5;
    static constexpr int LevelPassCount = 39;
    static constexpr int MergePPValue = 7;
    static constexpr int NonePPStep = 4;
    static constexpr int ThemeMaxId = 2;
    static constexpr float NodeYOffset = -1.5f;
    static constexpr float OutSpace = 1.0f;
    static constexpr float NodeWidth = 1.8f;
    static constexpr float NodeHeight = 1.8f;
    static constexpr float HalfNodeWidth = 0.9f;
    static constexpr float HalfNodeHeight = 0.9f;
    static constexpr float NodeDepth = 10;
    static constexpr float NodeR = 0.5f;
    static constexpr int ErrorValue = 0;

    // The largest tile value and its grade.
    static constexpr float MaxValue = 2048;
    static constexpr int MaxP = 11;
    // The coordinate and the position meaning "no cell".
    static constexpr Core::Vector2Int ErrorCoord{INT_MIN, INT_MIN};
    static constexpr Core::Vector2 ErrorPosition{-2147483648.0f, -2147483648.0f};

    // The eight neighbour directions, in this order.
    static constexpr Core::Vector2Int UpCoord{0, 1};
    static constexpr Core::Vector2Int DownCoord{0, -1};
    static constexpr Core::Vector2Int RightCoord{1, 0};
    static constexpr Core::Vector2Int LeftCoord{-1, 0};
    static constexpr Core::Vector2Int RightDownCoord{1, -1};
    static constexpr Core::Vector2Int LeftDownCoord{-1, -1};
    static constexpr Core::Vector2Int RightUpCoord{1, 1};
    static constexpr Core::Vector2Int LeftUpCoord{-1, 1};

    // Effect colours.
    static constexpr std::array<const char*, 9> Colors{"#5adbef", "#6dda54", "#41dfbc", "#3f89f2", "#da5cb3",
                                                       "#c02136", "#d26703", "#7266ba", "#f1c95d"};

    // The world position of a board cell.
    static constexpr Core::Vector3 GetPosition(Core::Vector2Int cell) { return GetPosition(cell.x, cell.y); }
    static constexpr Core::Vector3 GetPosition(int x, int y) {
        return {static_cast<float>(x) * NodeWidth + HalfNodeWidth,
                static_cast<float>(y) * NodeHeight + HalfNodeHeight + NodeYOffset, NodeDepth};
    }

    // One of Colors, drawn uniformly from the cosmetic random source.
    static Core::Color ConvertNodeRandomColor();
};

}  // namespace Game
