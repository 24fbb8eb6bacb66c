#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/reflect/Members.h"

namespace cfg::Game {

// The red-point keys (dotted paths below the root) of four HUD buttons.
class RedPointConfig {
public:
    static constexpr int32_t ID = TypeId("cfg.Game.RedPointConfig");

    // The fields in file order (declared first: the bodies below use it).
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"Lotto", &RedPointConfig::Lotto_},
                          Reflect::Member{"Spin", &RedPointConfig::Spin_},
                          Reflect::Member{"Timegift", &RedPointConfig::Timegift_},
                          Reflect::Member{"Daily", &RedPointConfig::Daily_}};
    }

    RedPointConfig() = default;
    // Reads the fields in file order.
    explicit RedPointConfig(ByteReader& buf) { ReadValue(buf, *this); }
    static RedPointConfig DeserializeRedPointConfig(ByteReader& buf) { return RedPointConfig(buf); }

    const std::string& Lotto() const { return Lotto_; }
    const std::string& Spin() const { return Spin_; }
    const std::string& Timegift() const { return Timegift_; }
    const std::string& Daily() const { return Daily_; }

    int32_t GetTypeId() const { return ID; }
    void Resolve(const Registry&) {}
    void TranslateText(const Translator&) {}
    std::string ToString() const { return BeanText(*this); }

private:
    std::string Lotto_;
    std::string Spin_;
    std::string Timegift_;
    std::string Daily_;
};

}  // namespace cfg::Game
