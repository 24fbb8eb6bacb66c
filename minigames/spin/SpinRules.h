#pragma once
// SpinRules: the rules of the spin game without its screen: the wheel and slot multipliers, how a deal's
// five kinds parse into combinations, a deal's score against the wheel, the ticket table and the free
// start. The screen draws through here so a seeded or scripted Core::Randoms::Rules() repeats a game.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Game {

class SpinRules {
public:
    // The 12 slots of the inner ring: one per graphic kind, then one per combination.
    enum class EInsideType : int32_t {
        EGraphic1 = 0,
        EGraphic2 = 1,
        EGraphic3 = 2,
        EGraphic4 = 3,
        EGraphic5 = 4,
        EGraphic6 = 5,
        EAllDiff = 6,
        ETwoTwo = 7,
        EThree = 8,
        EThreeTwo = 9,
        EFour = 10,
        EAllSame = 11,
    };

    static constexpr int32_t ROUND_TOTAL = 8;
    static constexpr int32_t DEAL_TIMES = 4;
    static constexpr int32_t GraphicKind = 6;
    static constexpr int32_t PlaceCount = 5;
    static constexpr int32_t SectorCount = 12;
    static constexpr float evenyAngle = 30.f;

    // Outer wheel multipliers by sector index.
    static constexpr std::array<int32_t, SectorCount> OutsideMutis{2, 5, 10, 1, 2, 5, 10, 1, 2, 5, 10, 1};
    // Inner slot values by EInsideType.
    static constexpr std::array<int32_t, SectorCount> InsideMutis{3, 3, 3, 3, 3, 3, 10, 15, 20, 25, 30, 50};

    struct RewardRow {
        int32_t Score;
        int32_t Reward;
    };
    // Threshold to tickets, highest first: a total earns the first row it is strictly above.
    static constexpr std::array<RewardRow, 6> RewardScores{
        {{4000, 50}, {3600, 30}, {3200, 18}, {2600, 10}, {1800, 5}, {1200, 2}}};

    // Kind to count, keys in order of first appearance over the places.
    using KindCounts = std::vector<std::pair<int32_t, int32_t>>;
    struct Parsed {
        std::vector<EInsideType> combinations;  // in the order they score
        KindCounts counts;
    };

    // Counts the kinds (one per place, in place order) and names the combinations they form.
    static Parsed ParseGraphicsResults(std::span<const int32_t> kinds);
    // Counts one more of kind: a new key goes last, so the keys keep their order of first appearance.
    static void CountKind(KindCounts& counts, int32_t kind);
    // The combinations that kind counts (in order of first appearance) form.
    static std::vector<EInsideType> Combinations(const KindCounts& counts);
    // The deal's score with the wheel turned to spinIndex: each combination and each kind weighted by the
    // outer sector standing against its slot.
    static int32_t CalcScore(int32_t spinIndex, std::span<const EInsideType> combinations, const KindCounts& counts);
    // The tickets a total earns; none at or below the lowest threshold.
    static std::optional<int32_t> RewardFor(int32_t totalScore);
    // Free when the last granted start lies on another UTC day than now (seconds).
    static bool IsStartFree(int64_t lastStartStamp, int64_t now);
    // The wheel's absolute face angle after a turn to spinIndex: at least two full clockwise turns.
    static float WheelAngle(int32_t spinIndex);

    // Draws from Core::Randoms::Rules().
    static int32_t DrawSpinIndex();
    static int32_t DrawKind();
};

}  // namespace Game
