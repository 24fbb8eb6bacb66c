/*
 * Scores a deal with static functions that keep no state. ParseGraphicsResults turns kinds into
 * counts and combinations, CalcScore weighs both against the wheel's position, and RewardFor turns
 * a total into tickets. Only the two Draw functions use random numbers.
 */
#include "minigames/spin/SpinRules.h"

#include "framework/time/ExtraTime.h"
#include "platform/core/Random.h"

namespace Game {

namespace {

using E = SpinRules::EInsideType;

int32_t Sector(int32_t slot, int32_t spinIndex) {
    int32_t d = (slot - spinIndex) % SpinRules::SectorCount;
    // A C++ remainder keeps the sign of the dividend: slot 2 with spinIndex 5 gives -3, which
    // becomes sector 9.
    return d < 0 ? d + SpinRules::SectorCount : d;
}

int32_t CountOf(const SpinRules::KindCounts& counts, size_t i) {
    return i < counts.size() ? counts[i].second : 0;
}

}  // namespace

SpinRules::Parsed SpinRules::ParseGraphicsResults(std::span<const int32_t> kinds) {
    Parsed p;
    for (int32_t k : kinds) {
        CountKind(p.counts, k);
    }
    p.combinations = Combinations(p.counts);
    return p;
}

void SpinRules::CountKind(KindCounts& counts, int32_t kind) {
    auto it = counts.begin();
    while (it != counts.end() && it->first != kind) {
        ++it;
    }
    if (it == counts.end()) {
        counts.emplace_back(kind, 1);
    } else {
        ++it->second;
    }
}

std::vector<SpinRules::EInsideType> SpinRules::Combinations(const KindCounts& counts) {
    const int32_t first = CountOf(counts, 0);
    const int32_t second = CountOf(counts, 1);
    switch (counts.size()) {
        case 1:
            return {E::EAllSame, E::EThree, E::EFour};
        case 2:
            // Five places with two kinds split 4+1 or 3+2, in either order, so the first count
            // alone tells them apart.
            if (first == 4 || first == 1) {
                return {E::EFour, E::EThree};
            }
            return {E::EThreeTwo, E::EThree, E::ETwoTwo};
        case 3:
            // Three kinds split 2+2+1 or 3+1+1. In the first split one of the first two counts is
            // always 2; in the second none is.
            if (first == 2 || second == 2) {
                return {E::ETwoTwo};
            }
            return {E::EThree};
        case 5:
            return {E::EAllDiff};
        default:  // one pair scores its kinds alone
            return {};
    }
}

int32_t SpinRules::CalcScore(int32_t spinIndex, std::span<const EInsideType> combinations,
                             const KindCounts& counts) {
    int32_t score = 0;
    for (EInsideType c : combinations) {
        const auto slot = static_cast<int32_t>(c);
        score += OutsideMutis[Sector(slot, spinIndex)] * InsideMutis[slot];
    }
    for (const auto& [kind, n] : counts) {
        if (kind < 0 || kind >= GraphicKind) {
            continue;  // not a graphic slot
        }
        // Example: kinds 0 to 4 once each at spinIndex 0. EAllDiff gives 10*10 = 100, the kinds
        // give 6+15+30+3+6 = 60, so the score is 160.
        score += n * OutsideMutis[Sector(kind, spinIndex)] * InsideMutis[kind];
    }
    return score;
}

std::optional<int32_t> SpinRules::RewardFor(int32_t totalScore) {
    for (const RewardRow& row : RewardScores) {
        // The first match wins, so the rows must stay highest first. A total of 1200 earns
        // nothing, 1201 earns 2, and 4000 earns 30.
        if (row.Score < totalScore) {
            return row.Reward;
        }
    }
    return std::nullopt;
}

bool SpinRules::IsStartFree(int64_t lastStartStamp, int64_t now) {
    return !Norvik::Extra::Utils::ExtraTime::IsSameDay(lastStartStamp, now);
}

float SpinRules::WheelAngle(int32_t spinIndex) {
    // Example: spinIndex 3 gives -(90 + 720) = -810 degrees.
    return -(evenyAngle * static_cast<float>(spinIndex) + 720.f);
}

int32_t SpinRules::DrawSpinIndex() {
    return Core::Randoms::Rules().Range(0, SectorCount);
}

int32_t SpinRules::DrawKind() {
    return Core::Randoms::Rules().Range(0, GraphicKind);
}

}  // namespace Game
