#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/reflect/Members.h"

namespace cfg::Game {

// A lottery payout: NormalBall matching numbers and ColorBall (0 or 1) pay Reward at multiplier 1.
class LottoConfig {
public:
    static constexpr int32_t ID = TypeId("cfg.Game.LottoConfig");

    // The fields in file order (declared first: the bodies below use it).
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"Id", &LottoConfig::Id_},
                          Reflect::Member{"NormalBall", &LottoConfig::NormalBall_},
                          Reflect::Member{"ColorBall", &LottoConfig::ColorBall_},
                          Reflect::Member{"Reward", &LottoConfig::Reward_}};
    }

    LottoConfig() = default;
    // Reads the fields in file order.
    explicit LottoConfig(ByteReader& buf) { ReadValue(buf, *this); }
    static LottoConfig DeserializeLottoConfig(ByteReader& buf) { return LottoConfig(buf); }

    int32_t Id() const { return Id_; }
    int32_t NormalBall() const { return NormalBall_; }
    int32_t ColorBall() const { return ColorBall_; }
    int32_t Reward() const { return Reward_; }

    int32_t GetTypeId() const { return ID; }
    void Resolve(const Registry&) {}
    void TranslateText(const Translator&) {}
    std::string ToString() const { return BeanText(*this); }

private:
    int32_t Id_ = 0;
    int32_t NormalBall_ = 0;
    int32_t ColorBall_ = 0;
    int32_t Reward_ = 0;
};

}  // namespace cfg::Game
