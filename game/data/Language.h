#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/reflect/Members.h"

namespace cfg::Localization {

// Localization rows: one text in every language.
class Language {
public:
    static constexpr int32_t ID = TypeId("cfg.Localization.Language");

    // The fields in file order (declared first: the bodies below use it).
    static constexpr auto Members() {
        return std::tuple{Reflect::Member{"Key", &Language::Key_}, Reflect::Member{"En", &Language::En_},
                          Reflect::Member{"Ja", &Language::Ja_}};
    }

    Language() = default;
    // Reads the fields in file order.
    explicit Language(ByteReader& buf) { ReadValue(buf, *this); }
    static Language DeserializeLanguage(ByteReader& buf) { return Language(buf); }

    const std::string& Key() const { return Key_; }
    const std::string& En() const { return En_; }
    const std::string& Ja() const { return Ja_; }

    int32_t GetTypeId() const { return ID; }
    void Resolve(const Registry&) {}
    void TranslateText(const Translator&) {}
    std::string ToString() const { return BeanText(*this); }

private:
    std::string Key_;
    std::string En_;
    std::string Ja_;
};

}  // namespace cfg::Localization
