#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/data/PayArray.h"
#include "game/reflect/Members.h"

namespace cfg::Game {

// A pay line: its matrix and its colour text.
class Payline {
public:
    static constexpr int32_t ID = TypeId("cfg.Game.Payline");

    // The fields in file order (declared first: the bodies below use it).
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"Id", &Payline::Id_}, Reflect::Member{"Mtx", &Payline::Mtx_},
                          Reflect::Member{"LineColor", &Payline::LineColor_}};
    }

    Payline() = default;
    // Reads the fields in file order.
    explicit Payline(ByteReader& buf) { ReadValue(buf, *this); }
    static Payline DeserializePayline(ByteReader& buf) { return Payline(buf); }

    int32_t Id() const { return Id_; }
    const std::vector<PayArray>& Mtx() const { return Mtx_; }
    const std::string& LineColor() const { return LineColor_; }

    int32_t GetTypeId() const { return ID; }
    void Resolve(const Registry& tables) {
        for (PayArray& row : Mtx_) {
            row.Resolve(tables);
        }
    }
    void TranslateText(const Translator& translator) {
        for (PayArray& row : Mtx_) {
            row.TranslateText(translator);
        }
    }
    std::string ToString() const { return BeanText(*this); }

private:
    int32_t Id_ = 0;
    std::vector<PayArray> Mtx_;
    std::string LineColor_;
};

}  // namespace cfg::Game
