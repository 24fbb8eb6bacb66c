#include "platform/core/Random.h"

#include <cmath>

namespace Core {
namespace {

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constexpr uint64_t kDefaultSeed = 0x7469'6C65'6368'6169ull;
constexpr uint64_t kCosmeticSalt = 0xC0FF'EE00'5EED'0001ull;

struct Defaults {
    std::shared_ptr<IRandom> cosmetic = std::make_shared<Random>(kDefaultSeed ^ kCosmeticSalt);
    std::shared_ptr<IRandom> rules = std::make_shared<Random>(kDefaultSeed);
};

Defaults& Sources() {
    static Defaults d;
    return d;
}

}  // namespace

Vector2 IRandom::InsideUnitCircle() {
    // Rejection keeps the points uniform with plain arithmetic (same results everywhere). A source that
    // never lands inside (a scripted one) is bounded: the last point is pulled onto the circle.
    Vector2 p;
    for (int attempt = 0; attempt < 64; ++attempt) {
        p = {Value() * 2.f - 1.f, Value() * 2.f - 1.f};
        if (p.sqrMagnitude() <= 1.f) {
            return p;
        }
    }
    return p / p.magnitude();
}

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    for (uint64_t& s : s_) {
        s = SplitMix64(seed);
    }
}

uint64_t Random::NextUInt64() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Lemire's multiply-and-reject: unbiased, one draw almost always.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    unsigned __int128 m = static_cast<unsigned __int128>(NextUInt64()) * span;
    uint64_t low = static_cast<uint64_t>(m);
    if (low < span) {
        const uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(NextUInt64()) * span;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<int>(minInclusive + static_cast<int64_t>(m >> 64));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps: 0 and 1 are both reachable and every value is exact in a float.
    return static_cast<float>(NextUInt64() >> 40) / 16777215.f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding of the product may step just past a bound.
    const float lo = std::fmin(minInclusive, maxInclusive);
    const float hi = std::fmax(minInclusive, maxInclusive);
    return std::fmin(std::fmax(v, lo), hi);
}

IRandom& Randoms::Cosmetic() {
    return *Sources().cosmetic;
}
IRandom& Randoms::Rules() {
    return *Sources().rules;
}

void Randoms::SetCosmetic(std::shared_ptr<IRandom> source) {
    Sources().cosmetic = source ? std::move(source) : std::make_shared<Random>(kDefaultSeed ^ kCosmeticSalt);
}

void Randoms::SetRules(std::shared_ptr<IRandom> source) {
    Sources().rules = source ? std::move(source) : std::make_shared<Random>(kDefaultSeed);
}

void Randoms::Seed(uint64_t seed) {
    Sources().rules = std::make_shared<Random>(seed);
    Sources().cosmetic = std::make_shared<Random>(seed ^ kCosmeticSalt);
}

}  // namespace Core
