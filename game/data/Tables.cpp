/*
 * Builds the full set of configuration tables in two passes: every table is read and entered in a
 * registry, and only then is each one given that registry to resolve. The registry lives only as
 * long as the constructor runs, so rows must not hold on to it.
 */
#include "game/data/Tables.h"

#include <exception>

#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace cfg {

namespace {

template <class T>
std::unique_ptr<T> Load(const Tables::Loader& loader, Registry& registry) {
    try {
        ByteReader buf = loader(T::FileName);
        auto table = std::make_unique<T>(buf);
        // The entry is a plain pointer. It stays valid when the unique_ptr moves into its member,
        // because the table itself does not move.
        registry[T::RegistryName] = table.get();
        return table;
    } catch (const std::exception& e) {
        Core::Log::Error(Core::Format("Table \"{0}\" failed to load: {1}", T::FileName, e.what()));
        // Rethrows the same exception with its type intact; tables already loaded are freed as the
        // constructor unwinds.
        throw;
    }
}

}  // namespace

Tables::Tables(const Loader& loader) {
    Registry registry;
    tbLocalization_ = Load<Localization::TbLocalization>(loader, registry);
    tbFont_ = Load<Localization::TbFont>(loader, registry);
    tbDailyConfig_ = Load<Game::TbDailyConfig>(loader, registry);
    tbTask_ = Load<Game::TbTask>(loader, registry);
    tbGlobalConfig_ = Load<Game::TbGlobalConfig>(loader, registry);
    tbPayline_ = Load<Game::TbPayline>(loader, registry);
    tbLotto_ = Load<Game::TbLotto>(loader, registry);
    tbRedeemGift_ = Load<Game::TbRedeemGift>(loader, registry);
    tbRedPoint_ = Load<Game::TbRedPoint>(loader, registry);

    // Starts after the last Load, so a Font row can find even TbRedPoint, which is loaded last.
    tbLocalization_->Resolve(registry);
    tbFont_->Resolve(registry);
    tbDailyConfig_->Resolve(registry);
    tbTask_->Resolve(registry);
    tbGlobalConfig_->Resolve(registry);
    tbPayline_->Resolve(registry);
    tbLotto_->Resolve(registry);
    tbRedeemGift_->Resolve(registry);
    tbRedPoint_->Resolve(registry);
}

void Tables::TranslateText(const Translator& translator) {
    tbLocalization_->TranslateText(translator);
    tbFont_->TranslateText(translator);
    tbDailyConfig_->TranslateText(translator);
    tbTask_->TranslateText(translator);
    tbGlobalConfig_->TranslateText(translator);
    tbPayline_->TranslateText(translator);
    tbLotto_->TranslateText(translator);
    tbRedeemGift_->TranslateText(translator);
    tbRedPoint_->TranslateText(translator);
}

}  // namespace cfg
