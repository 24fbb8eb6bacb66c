#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/reflect/Members.h"

namespace cfg::Game {

// One row of a pay line's matrix.
class PayArray {
public:
    static constexpr int32_t ID = TypeId("cfg.Game.PayArray");

    // The fields in file order (declared first: the bodies below use it).
    static constexpr auto Members() { return std::tuple{Reflect::Member{"PayArr", &PayArray::PayArr_}}; }

    PayArray() = default;
    // Reads the fields in file order.
    explicit PayArray(ByteReader& buf) { ReadValue(buf, *this); }
    static PayArray DeserializePayArray(ByteReader& buf) { return PayArray(buf); }

    const std::vector<int32_t>& PayArr() const { return PayArr_; }

    int32_t GetTypeId() const { return ID; }
    void Resolve(const Registry&) {}
    void TranslateText(const Translator&) {}
    std::string ToString() const { return BeanText(*this); }

private:
    std::vector<int32_t> PayArr_;
};

}  // namespace cfg::Game
