#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/reflect/Members.h"

namespace cfg::Game {

// A daily reward row.
class Daily {
public:
    static constexpr int32_t ID = TypeId("cfg.Game.Daily");

    // The fields in file order (declared first: the bodies below use it).
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"Id", &Daily::Id_}, Reflect::Member{"Type", &Daily::Type_},
                          Reflect::Member{"Number", &Daily::Number_}};
    }

    Daily() = default;
    // Reads the fields in file order.
    explicit Daily(ByteReader& buf) { ReadValue(buf, *this); }
    static Daily DeserializeDaily(ByteReader& buf) { return Daily(buf); }

    int32_t Id() const { return Id_; }
    int32_t Type() const { return Type_; }
    int32_t Number() const { return Number_; }

    int32_t GetTypeId() const { return ID; }
    void Resolve(const Registry&) {}
    void TranslateText(const Translator&) {}
    std::string ToString() const { return BeanText(*this); }

private:
    int32_t Id_ = 0;
    int32_t Type_ = 0;
    int32_t Number_ = 0;
};

}  // namespace cfg::Game
