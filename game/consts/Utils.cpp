/*
 * Turns grades, levels and scores into the colours, labels and font sizes shown for them. Both
 * colour lookups go through one palette helper, and both font lookups count the label's length the
 * same way. Score texts index a suffix table filled during static initialisation, so static
 * initialisers in other files must not depend on it.
 */
#include "game/consts/Utils.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/Format.h"
#include "platform/core/Utf.h"

namespace Game {

namespace {

// The three loops write 8 + 26 + 52 = 86 entries, filling the array exactly; a new suffix needs a
// larger array.
std::array<std::string, 86> MakeSuffixes() {
    std::array<std::string, 86> g;
    size_t i = 0;
    for (const char* s : {"K", "M", "G", "T", "E", "Z", "Y", "B"}) {
        g[i++] = s;
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        g[i++] = std::string(1, c);
    }
    for (char first : {'a', 'b'}) {
        for (char c = 'a'; c <= 'z'; ++c) {
            g[i++] = std::string{first, c};
        }
    }
    return g;
}

Core::Color ColorAt(int p) {
    // The remainder keeps the sign of p: -3 gives -3 and falls to index 9, while -10 gives 0 and
    // uses the first colour.
    int i = p % static_cast<int>(Utils::Colors.size());
    if (i < 0) {
        i = 9;
    }
    return Core::Color::Parse(Utils::Colors[static_cast<size_t>(i)]).value_or(Core::Color::white());
}

// Length in text characters (the labels are digits, but count what a text field would).
size_t Length(std::string_view text) {
    return Core::Utf8ToUtf16(text).size();
}

}  // namespace

const std::array<std::string, 86> Utils::G = MakeSuffixes();

Core::Color Utils::ConvertNodeColor(int p) {
    return ColorAt(p);
}

Core::Color Utils::ConvertLevelColor(int level) {
    return ColorAt(level);
}

bool Utils::ConvertNodeType(int p) {
    // Grades 0 to 9 give true, 10 to 19 false, 20 to 29 true again.
    return (p / 10) % 2 == 0;
}

std::string Utils::ConvertNodeString(int p) {
    return Core::Format("{0}", std::pow(2.0, p));
}

int Utils::ConvertNodeFontSize(std::string_view label) {
    static constexpr int kSizes[] = {10, 8, 6, 5, 4};
    const size_t n = Length(label);
    return n >= 1 && n <= 5 ? kSizes[n - 1] : 6;
}

int Utils::ConvertPreviewFontSize(std::string_view label) {
    static constexpr int kSizes[] = {70, 55, 50, 40, 35};
    const size_t n = Length(label);
    return n >= 1 && n <= 5 ? kSizes[n - 1] : 6;
}

std::string Utils::ConvertScoreString(double score) {
    const std::string grouped = Core::Format("{0:N0}", score);
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t comma; (comma = grouped.find(',', start)) != std::string::npos; start = comma + 1) {
        parts.push_back(grouped.substr(start, comma - start));
    }
    parts.push_back(grouped.substr(start));
    if (parts.size() == 1) {
        return parts[0];
    }
    // Two groups use the first suffix: "12,345" gives index 0, "K"; "1,234,567" gives index 1,
    // "M".
    const size_t suffix = parts.size() - 2;
    if (suffix >= G.size()) {
        // Beyond the last suffix there is no short form: the grouped text is the honest one.
        return grouped;
    }
    // The second group is cut, not rounded: "12,999" becomes "12.99K".
    return parts[0] + "." + parts[1].substr(0, 2) + G[suffix];
}

}  // namespace Game
