/*
 * Holds one prize row of the config tables, filled in a single pass from a ByteReader and
 * read-only afterwards: there are getters but no setters. The Members tuple ties each field name
 * to its storage, and the reading constructor goes through it by way of ReadValue.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/data/CurrencyType.h"
#include "game/reflect/Members.h"

namespace cfg::Game {

// A physical prize collected in fragments: RedeemCount fragments of Currency redeem it.
class RedeemGiftConfig {
public:
    static constexpr int32_t ID = TypeId("cfg.Game.RedeemGiftConfig");

    // The fields in file order (declared first: the bodies below use it).
    static constexpr auto Members() {
        // The file holds the values in this order, so moving, adding or dropping an entry here
        // shifts which bytes reach which field.
        return std::tuple{Reflect::Member{"Id", &RedeemGiftConfig::Id_},
                          Reflect::Member{"Sort", &RedeemGiftConfig::Sort_},
                          Reflect::Member{"Currency", &RedeemGiftConfig::Currency_},
                          Reflect::Member{"RedeemCount", &RedeemGiftConfig::RedeemCount_},
                          Reflect::Member{"ItemName", &RedeemGiftConfig::ItemName_},
                          Reflect::Member{"Icon", &RedeemGiftConfig::Icon_}};
    }

    // OneTable default-constructs its row before assigning the one it read, so a row type needs
    // this constructor too.
    RedeemGiftConfig() = default;
    // Reads the fields in file order.
    explicit RedeemGiftConfig(ByteReader& buf) { ReadValue(buf, *this); }
    static RedeemGiftConfig DeserializeRedeemGiftConfig(ByteReader& buf) { return RedeemGiftConfig(buf); }

    int32_t Id() const { return Id_; }
    int32_t Sort() const { return Sort_; }
    CurrencyType Currency() const { return Currency_; }
    int32_t RedeemCount() const { return RedeemCount_; }
    const std::string& ItemName() const { return ItemName_; }
    const std::string& Icon() const { return Icon_; }

    int32_t GetTypeId() const { return ID; }
    // Nothing to do for this row, yet MapTable and OneTable call Resolve and TranslateText on
    // their rows, so both must exist.
    void Resolve(const Registry&) {}
    void TranslateText(const Translator&) {}
    std::string ToString() const { return BeanText(*this); }

private:
    int32_t Id_ = 0;
    int32_t Sort_ = 0;
    CurrencyType Currency_ = CurrencyType::None;
    int32_t RedeemCount_ = 0;
    std::string ItemName_;
    std::string Icon_;
};

}  // namespace cfg::Game
