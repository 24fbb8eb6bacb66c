/*
 * Fills the stored record with 0, 3 and 10 past draws in turn and checks that the past-draws
 * screen lists them in reverse order of adding, then closes on Return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LottoScreenFixture.h"
#include "minigames/lotto/screens/UIPastDraw.h"
#include "minigames/lotto/ui/ItemPastDraw.h"

namespace {

using Game::Lotto::UIPastDraw;

class PastDraw : public LottoTest::LottoScreenFixture {};

TEST_F(PastDraw, ListsTheKeptDrawsNewestFirst) {
    for (const int kept : {0, 3, 10}) {
        SCOPED_TRACE(kept);
        auto record = Record();
        record->LottoRecords.clear();
        for (int i = 0; i < kept; ++i) {
            record->AddRecord({SpinTest::kDay0 + i * 14400, {i, 1, 2, 3, 4}, 5}, false);
        }
        record->UpdateEntity();
        auto screen = Open<UIPastDraw>();
        ASSERT_TRUE(screen);
        ASSERT_EQ(screen->Rows().size(), static_cast<size_t>(kept));
        for (int i = 0; i < kept; ++i) {
            // Draw i has i as its first ball, so with three kept the rows must read 2, 1, 0.
            EXPECT_EQ(screen->Rows()[static_cast<size_t>(i)]->Balls.normals[0]->number(), kept - 1 - i);
        }
        Click("UIRoot/UIPastDraw/Panel/Return");
        EXPECT_EQ(ui->GetUI<UIPastDraw>(), nullptr);
    }
}

}  // namespace
