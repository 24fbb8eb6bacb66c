#pragma once
// The puzzle-fragment redeem screens: the spin record's fragment count set by the test, the offer screen
// with its two entries given names of their own, and the e-mail screen's fields and buttons by path.
#include <memory>
#include <string>

#include "cashout/fragment/FragRedeemInfo.h"
#include "cashout/fragment/ItemFragRedeem.h"
#include "cashout/fragment/UIVexaAccountFrag.h"
#include "cashout/fragment/UIVexaFragRedeem.h"
#include "game/event/EventToUIActiveLoading.h"
#include "scatter/GiftFixture.h"

namespace FragTest {

constexpr const char* kOffers = "UIRoot/UIVexaFragRedeem/Panel/";
constexpr const char* kEmail = "UIRoot/UIVexaAccountFrag/Panel/";
constexpr const char* kNotEnough = "Not enough  real rewards puzzle!";
constexpr const char* kSuccess = "The redeem is successful, please wait patiently. We will contact you soon.";

class FragFixture : public GiftTest::GiftFixture {
protected:
    void SetFrags(int32_t count) {
        auto record = entity->Get<Game::SpinEntity>();
        record->RealFragCount = count;
        record->UpdateEntity();
    }
    // Opens the offer screen; its entries are then "Entry0" and "Entry1" below Items.
    std::shared_ptr<Game::UIVexaFragRedeem> OpenOffers() {
        auto offers = Open<Game::UIVexaFragRedeem>();
        EXPECT_TRUE(offers);
        if (offers) {
            for (size_t i = 0; i < offers->Items().size(); ++i) {
                offers->Items()[i]->gameObject().SetName("Entry" + std::to_string(i));
            }
        }
        return offers;
    }
    void ClickEntry(int index) { Click(std::string(kOffers) + "Items/Entry" + std::to_string(index) + "/BtnRedeem"); }
    std::shared_ptr<Game::UIVexaAccountFrag> OpenEmail(const Game::FragRedeemInfo& info) {
        ui->OpenUI<Game::UIVexaAccountFrag>(Norvik::Extra::UI::Args{info});
        loop.RunFrames(2);
        return ui->GetUI<Game::UIVexaAccountFrag>();
    }
    // Types both fields and presses the confirm button.
    void Confirm(const std::string& first, const std::string& second) {
        Type(std::string(kEmail) + "InputEmail1", first);
        Type(std::string(kEmail) + "InputEmail2", second);
        Click(std::string(kEmail) + "BtnSure");
    }
    std::string FragLabel() { return TextAt(std::string(kOffers) + "LabelFrag/title"); }
    // The loading cover's switches raised since the spy was last cleared, in order.
    std::vector<bool> Loading() const {
        std::vector<bool> out;
        for (const auto& c : spy.Calls()) {
            if (const auto* e = std::any_cast<Game::Events::EventToUIActiveLoading>(&c.payload)) {
                out.push_back(e->Active());
            }
        }
        return out;
    }
};

}  // namespace FragTest
