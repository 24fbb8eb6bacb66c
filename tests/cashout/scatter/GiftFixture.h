#pragma once
// The fragment screens over the repository's templates, on the spin screens' fixture (record store,
// cash store, ad fake, redeem-gift atlas, synced clock), with the cash-out screens registered and,
// where a test asks for one, a redeem-gift table of its own.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashout/CashoutScreens.h"
#include "game/event/EventTipMessage.h"
#include "minigames/spin/SpinFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/SourceTables.h"

namespace GiftTest {

class GiftFixture : public SpinTest::SpinFixture {
protected:
    GiftFixture() { Game::RegisterCashoutScreens(); }

    // Replaces the redeem-gift table; rows as the table's source writes them.
    void UseGifts(const nlohmann::json& rows) {
        services.Instance<Game::IConfig>(std::make_shared<TestSupport::SourceTablesConfig>(
            TestSupport::SourceTables([&rows](const std::string& name, nlohmann::json& source) {
                if (name == cfg::Game::TbRedeemGift::FileName) {
                    source = rows;
                }
            })));
    }
    void Type(const std::string& path, const std::string& text) {
        Find(path)->GetComponent<::UI::InputField>()->SetText(text);
    }
    std::string TextAt(const std::string& path) {
        Scene::GameObject* o = Find(path);
        if (o == nullptr) {
            ADD_FAILURE() << "no object " << path;
            return {};
        }
        if (auto* t = o->GetComponent<::UI::Text>()) {
            return t->text();
        }
        auto* field = o->GetComponent<::UI::InputField>();
        return field != nullptr ? field->text() : std::string();
    }
    // The tips raised since the spy was last cleared.
    std::vector<std::string> Tips() const {
        std::vector<std::string> out;
        for (const auto& c : spy.Calls()) {
            if (const auto* tip = std::any_cast<Game::Events::EventTipMessage>(&c.payload)) {
                out.push_back(tip->Message);
            }
        }
        return out;
    }
};

}  // namespace GiftTest
