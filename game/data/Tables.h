#pragma once
// cfg::Tables: the nine configuration tables, loaded in a fixed order and then resolved.
//
// The loader maps a file name ("game_tbtask") to a reader over that table file's bytes. Any failure of the
// loader or of a table (short data, a one-row table without exactly one row, a duplicate key) is logged
// with the file name and thrown on: a half-loaded set of tables is never handed out.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/data/Bean.h"
#include "game/data/ByteReader.h"
#include "game/data/TbDailyConfig.h"
#include "game/data/TbFont.h"
#include "game/data/TbGlobalConfig.h"
#include "game/data/TbLocalization.h"
#include "game/data/TbLotto.h"
#include "game/data/TbPayline.h"
#include "game/data/TbRedPoint.h"
#include "game/data/TbRedeemGift.h"
#include "game/data/TbTask.h"

namespace cfg {

class Tables {
public:
    using Loader = std::function<ByteReader(const std::string& fileName)>;

    // The table files in load order.
    static constexpr std::array<const char*, 9> FileNames{
        Localization::TbLocalization::FileName,
        Localization::TbFont::FileName,
        Game::TbDailyConfig::FileName,
        Game::TbTask::FileName,
        Game::TbGlobalConfig::FileName,
        Game::TbPayline::FileName,
        Game::TbLotto::FileName,
        Game::TbRedeemGift::FileName,
        Game::TbRedPoint::FileName,
    };

    // Loads every table in order, then resolves them; throws on the first failure.
    explicit Tables(const Loader& loader);
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;

    const Localization::TbLocalization& TbLocalization() const { return *tbLocalization_; }
    const Localization::TbFont& TbFont() const { return *tbFont_; }
    const Game::TbDailyConfig& TbDailyConfig() const { return *tbDailyConfig_; }
    const Game::TbTask& TbTask() const { return *tbTask_; }
    const Game::TbGlobalConfig& TbGlobalConfig() const { return *tbGlobalConfig_; }
    const Game::TbPayline& TbPayline() const { return *tbPayline_; }
    const Game::TbLotto& TbLotto() const { return *tbLotto_; }
    const Game::TbRedeemGift& TbRedeemGift() const { return *tbRedeemGift_; }
    const Game::TbRedPoint& TbRedPoint() const { return *tbRedPoint_; }

    // Hands the translator to every table in load order (no row has translatable text today).
    void TranslateText(const Translator& translator);

private:
    std::unique_ptr<Localization::TbLocalization> tbLocalization_;
    std::unique_ptr<Localization::TbFont> tbFont_;
    std::unique_ptr<Game::TbDailyConfig> tbDailyConfig_;
    std::unique_ptr<Game::TbTask> tbTask_;
    std::unique_ptr<Game::TbGlobalConfig> tbGlobalConfig_;
    std::unique_ptr<Game::TbPayline> tbPayline_;
    std::unique_ptr<Game::TbLotto> tbLotto_;
    std::unique_ptr<Game::TbRedeemGift> tbRedeemGift_;
    std::unique_ptr<Game::TbRedPoint> tbRedPoint_;
};

}  // namespace cfg
