#pragma once
// GameEx: shared texts and small helpers of the screens.
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/Random.h"

namespace Scene {
class Transform;
}

namespace Game {

class GameEx {
public:
    // prefix (only when sign) + amount as "N2" in the invariant culture: 1234.5 -> "$1,234.50".
    static std::string FormatCash(float amount, bool sign, const std::string& defaultPrefix);
    // value as "N0" in the invariant culture, halves away from zero: 1234.5 -> "1,235".
    static std::string FormatNormalCash(float value);
    // The translate step of fixed texts: the text unchanged.
    static std::string ToLan(const std::string& str) { return str; }
    // Show: from scale 0.5 to 1 over duration with the out-back ease; hide: to 0 linearly. Completes when
    // the tween ends (or dies with its object). delay is accepted and has no effect.
    static Async::Task<> DoPanelContentScaleTween(Scene::Transform& conent, bool isShow, float delay,
                                                  float duration);
    // Sets the text of the rich-text child "title" of btn; logs an error without one.
    static void SetTitle_TM(Scene::Transform& btn, const std::string& title);
    // A new list of the same items in random order (cosmetic random source); the input is untouched.
    template <class T>
    static std::vector<T> UpsetList(const std::vector<T>& sourceList) {
        std::vector<T> copy = sourceList;
        std::vector<T> result;
        result.reserve(copy.size());
        while (!copy.empty()) {
            const int i = Core::Randoms::Cosmetic().Range(0, static_cast<int>(copy.size()));
            result.push_back(std::move(copy[i]));
            copy.erase(copy.begin() + i);
        }
        return result;
    }
};

}  // namespace Game
