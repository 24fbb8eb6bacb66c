#pragma once
// Game::Utils: colours, labels, font sizes and number texts of tiles and scores.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace Game {

class Utils {
public:
    // Tile colours by grade, modulo 10.
    static constexpr std::array<const char*, 10> Colors{"#fecd6e", "#e58a8a", "#92cc77", "#e5a87e",
                                                        "#76cdc7", "#78aeca", "#5a8fcf", "#e587b8",
                                                        "#d787e5", "#f4727e"};
    // Magnitude suffixes: "K", "M", "G", "T", "E", "Z", "Y", "B", "a".."z", "aa".."az", "ba".."bz".
    static const std::array<std::string, 86> G;

    // The colour of grade p: Colors[p % 10], index 9 for a negative remainder.
    static Core::Color ConvertNodeColor(int p);
    // The same for a level number.
    static Core::Color ConvertLevelColor(int level);
    // True when p / 10 is even: picks one of the two tile backgrounds.
    static bool ConvertNodeType(int p);
    // The label of grade p: 2 to the power p ("2048" for 11).
    static std::string ConvertNodeString(int p);
    // Font size of a tile label by its length 1..5: 10, 8, 6, 5, 4; any other length: 6.
    static int ConvertNodeFontSize(std::string_view label);
    // Font size of a preview label by its length 1..5: 70, 55, 50, 40, 35; any other length: 6.
    static int ConvertPreviewFontSize(std::string_view label);
    // A score cut to its first group, two more digits and a suffix: 999 -> "999", 12345 -> "12.34K",
    // 1234567 -> "1.23M".
    static std::string ConvertScoreString(double score);
};

}  // namespace Game
