#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/reflect/Members.h"

namespace cfg::Localization {

// The font and its materials for one text key.
class FontRes {
public:
    static constexpr int32_t ID = TypeId("cfg.Localization.FontRes");

    // The fields in file order (declared first: the bodies below use it).
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"Key", &FontRes::Key_}, Reflect::Member{"Font", &FontRes::Font_},
                          Reflect::Member{"Materials", &FontRes::Materials_}};
    }

    FontRes() = default;
    // Reads the fields in file order.
    explicit FontRes(ByteReader& buf) { ReadValue(buf, *this); }
    static FontRes DeserializeFontRes(ByteReader& buf) { return FontRes(buf); }

    const std::string& Key() const { return Key_; }
    const std::string& Font() const { return Font_; }
    const std::vector<std::string>& Materials() const { return Materials_; }

    int32_t GetTypeId() const { return ID; }
    void Resolve(const Registry&) {}
    void TranslateText(const Translator&) {}
    std::string ToString() const { return BeanText(*this); }

private:
    std::string Key_;
    std::string Font_;
    std::vector<std::string> Materials_;
};

}  // namespace cfg::Localization
