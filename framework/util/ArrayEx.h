#pragma once
// Array helpers of the reward and mini-game screens.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace Norvik::Extra::Utils {

struct ArrayEx {
    // The first max(1, count) entries (at most all) of a shuffled copy of source: distinct entries, in
    // drawn order; source is not changed. Draws from the rule random source unless one is given.
    template <class T>
    static std::vector<T> RandomArray(const std::vector<T>& source, int count, Core::IRandom& random) {
        std::vector<T> pool = source;
        const size_t take = std::min(pool.size(), static_cast<size_t>(std::max(1, count)));
        for (size_t i = 0; i < take; ++i) {
            const int pick = random.Range(static_cast<int>(i), static_cast<int>(pool.size()));
            std::swap(pool[i], pool[static_cast<size_t>(pick)]);
        }
        pool.resize(take);
        return pool;
    }
    template <class T>
    static std::vector<T> RandomArray(const std::vector<T>& source, int count) {
        return RandomArray(source, count, Core::Randoms::Rules());
    }

    // One new array with the entries of every array in order.
    template <class T, class... More>
    static std::vector<T> Concat(const std::vector<T>& first, const More&... more) {
        std::vector<T> out;
        out.reserve(first.size() + (size_t{0} + ... + more.size()));
        out.insert(out.end(), first.begin(), first.end());
        (out.insert(out.end(), more.begin(), more.end()), ...);
        return out;
    }
};

}  // namespace Norvik::Extra::Utils
