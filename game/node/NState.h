#pragma once
// NState: the animation flags of a tile, one bit per kind of running animation; each guards its
// animation against being started twice. NodeExtend: the flag operations on a set held by reference.

#include <cstdint>

namespace Game {

enum class NState : int32_t {
    None = 0,           // idle
    Select = 1,         // pulsing as part of the chain
    Merge = 2,          // flying to the merge target, merging, or the 2048 flight
    Fall = 4,           // falling or dropping in
    Double = 8,         // the grade-up or reset swing
    Shuffle = 16,       // the shuffle move
    Filter = 32,        // the filter shrink or the centre entry
    Hit = 64,           // the hint pulse
    SelectWrong = 128,  // shaken as a refused pick
};

constexpr NState operator|(NState a, NState b) {
    return static_cast<NState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr NState operator&(NState a, NState b) {
    return static_cast<NState>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr NState operator~(NState a) {
    return static_cast<NState>(~static_cast<int32_t>(a));
}

struct NodeExtend {
    // Sets the bits of state.
    static void Add(NState& self, NState state) { self = self | state; }
    // Clears the bits of state.
    static void Remove(NState& self, NState state) { self = self & ~state; }
    // Clears remove, then sets add.
    static void Replace(NState& self, NState remove, NState add) {
        Remove(self, remove);
        Add(self, add);
    }
    // True when every bit of state is set in self.
    static constexpr bool Equal(NState self, NState state) { return (self & state) == state; }
};

}  // namespace Game
