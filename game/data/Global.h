/*
 * Holds one row of global settings, filled from a ByteReader and then read through const getters.
 * One member list drives both the decoding and the text output, so it alone ties the names, the
 * order and the private fields together. There are no setters; a loaded row changes only when
 * another row is assigned over it or read into it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/reflect/Members.h"

namespace cfg::Game {

// The global settings (one row). Durations are seconds added to the game clock's stamps.
class Global {
public:
    // Computed at compile time from this text, so editing the text changes the id.
    static constexpr int32_t ID = TypeId("cfg.Game.Global");

    // The fields in file order (declared first: the bodies below use it).
    static constexpr auto Members() {
        // The bytes carry no field names or tags, so this order must match the file. A swapped
        // pair of integers would still decode, with each value landing in the wrong field and no
        // error raised. The name strings are used for the text output, not for matching.
        return std::tuple{Reflect::Member{"初始金币", &Global::初始金币_},
                          Reflect::Member{"广告金币", &Global::广告金币_},
                          Reflect::Member{"ReelCount", &Global::ReelCount_},
                          Reflect::Member{"FlyGiftInterval", &Global::FlyGiftInterval_},
                          Reflect::Member{"VexaAMWalletPreDur", &Global::VexaAMWalletPreDur_},
                          Reflect::Member{"VexaPPWalletPreDur", &Global::VexaPPWalletPreDur_},
                          Reflect::Member{"DailyBtnDelayDur", &Global::DailyBtnDelayDur_},
                          Reflect::Member{"RedeemFasterAdNumber", &Global::RedeemFasterAdNumber_},
                          Reflect::Member{"RedeemDisappearDuration", &Global::RedeemDisappearDuration_},
                          Reflect::Member{"RedeemActiveOrderDuration", &Global::RedeemActiveOrderDuration_},
                          Reflect::Member{"RedeemCondiDuration", &Global::RedeemCondiDuration_},
                          Reflect::Member{"ReCanRedeemDur", &Global::ReCanRedeemDur_},
                          Reflect::Member{"DrawInterval", &Global::DrawInterval_},
                          Reflect::Member{"TestMode", &Global::TestMode_}};
    }

    // A default row has every number 0 and TestMode false. The reading constructor below throws
    // SerializationError when the bytes run out, and the reader then stays after the last value it
    // read completely.
    Global() = default;
    // Reads the fields in file order.
    explicit Global(ByteReader& buf) { ReadValue(buf, *this); }
    static Global DeserializeGlobal(ByteReader& buf) { return Global(buf); }

    int32_t 初始金币() const { return 初始金币_; }
    int32_t 广告金币() const { return 广告金币_; }
    float ReelCount() const { return ReelCount_; }
    int32_t FlyGiftInterval() const { return FlyGiftInterval_; }
    int64_t VexaAMWalletPreDur() const { return VexaAMWalletPreDur_; }
    int64_t VexaPPWalletPreDur() const { return VexaPPWalletPreDur_; }
    int32_t DailyBtnDelayDur() const { return DailyBtnDelayDur_; }
    int32_t RedeemFasterAdNumber() const { return RedeemFasterAdNumber_; }
    int64_t RedeemDisappearDuration() const { return RedeemDisappearDuration_; }
    int64_t RedeemActiveOrderDuration() const { return RedeemActiveOrderDuration_; }
    int64_t RedeemCondiDuration() const { return RedeemCondiDuration_; }
    int64_t ReCanRedeemDur() const { return ReCanRedeemDur_; }
    int32_t DrawInterval() const { return DrawInterval_; }
    bool TestMode() const { return TestMode_; }

    int32_t GetTypeId() const { return ID; }
    // The row has no string fields and keeps no links to other tables, so resolving and
    // translating have nothing to do.
    void Resolve(const Registry&) {}
    void TranslateText(const Translator&) {}
    std::string ToString() const { return BeanText(*this); }

private:
    int32_t 初始金币_ = 0;
    int32_t 广告金币_ = 0;
    float ReelCount_ = 0;
    int32_t FlyGiftInterval_ = 0;
    // A field's type picks its decoder: int64_t uses ReadLong, int32_t uses ReadInt. The two agree
    // while the first byte is below 0xF0; beyond that, changing a width here would misread large
    // values.
    int64_t VexaAMWalletPreDur_ = 0;
    int64_t VexaPPWalletPreDur_ = 0;
    int32_t DailyBtnDelayDur_ = 0;
    int32_t RedeemFasterAdNumber_ = 0;
    int64_t RedeemDisappearDuration_ = 0;
    int64_t RedeemActiveOrderDuration_ = 0;
    int64_t RedeemCondiDuration_ = 0;
    int64_t ReCanRedeemDur_ = 0;
    int32_t DrawInterval_ = 0;
    bool TestMode_ = false;
};

}  // namespace cfg::Game
