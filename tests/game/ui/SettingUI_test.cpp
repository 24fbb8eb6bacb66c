/*
 * Opens the settings page, by a click on the HUD or by its type, and checks what it does to its
 * surroundings: the modal events on the bus, the board lock that follows them, the switch icons
 * and the calls made on the fake services. A click travels through the pointer dispatcher to the
 * page, and its effects are read back from modelEvents, touch, extraData and audio. Opening and
 * closing need frames to take effect, so the loop runs before results are checked. The modal count
 * is shared between modal pages, and the lock goes only when it is back at 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/ui/GameUI.h"
#include "game/ui/SettingUI.h"
#include "game/ui/UIBaseModel.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "ScreenFixture.h"

namespace {

using UiTest::FakeAudio;

constexpr const char* kSettingBtn = "UIRoot/GameUI/SettingBtn";
// Ends in a slash because button names are appended to it. Callers wrap it in std::string first,
// since two C strings can't be added.
constexpr const char* kPanel = "UIRoot/SettingUI/Panel/";

// A second modal screen, on the guide page's template.
class OtherModal : public Game::UI::UIBaseModel {
public:
    // Borrows an existing template; in the events the page is told apart by UIName alone.
    static constexpr const char* LayoutPath = "Assets/Asset/Prefabs/UI/NoviceGuideUI.prefab";
    std::string UIName() const override { return "OtherModal"; }
};

// The fields of EventModelUI that the tests compare, in a form that can be written as a literal
// list and checked with one EXPECT_EQ.
struct ModelEvent {
    int count;
    std::string name;
    bool open;
    bool operator==(const ModelEvent&) const = default;
    // GoogleTest finds this friend by argument lookup and uses it to print a failed comparison;
    // without it the values would be shown as raw bytes.
    friend void PrintTo(const ModelEvent& e, std::ostream* os) {
        *os << "{" << e.count << ", " << e.name << ", " << (e.open ? "open" : "closed") << "}";
    }
};

class SettingUITest : public UiTest::ScreenFixture {
protected:
    // Lists every event since the test began. Nothing clears modelEvents between steps, so the
    // expected lists grow: a close is checked together with the open before it.
    std::vector<ModelEvent> Events() const {
        std::vector<ModelEvent> out;
        for (const auto& e : modelEvents) {
            out.push_back({e.ModelUICount, e.UIName, e.IsOpen});
        }
        return out;
    }
    // Which of the switch button's two icons shows: "off" (child 0), "on" (child 1), or "broken".
    std::string Icon(const std::string& button) {
        // A path that finds nothing gives "missing", so a renamed button fails the comparison
        // instead of crashing the test.
        Scene::GameObject* b = Find(kPanel + button);
        if (b == nullptr) {
            return "missing";
        }
        const bool off = b->transform().GetChild(0)->gameObject().activeSelf();
        const bool on = b->transform().GetChild(1)->gameObject().activeSelf();
        // Exactly one icon may show. Both on or both off gives "broken", so expecting "on" also
        // checks that the other icon is hidden.
        return off == on ? "broken" : (on ? "on" : "off");
    }
    // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
    // function that returns void.
    void OpenHud() {
        ui->OpenUI<Game::GameUI>();
        loop.RunFrames(2);
        ASSERT_TRUE(ui->IsExistUI("GameUI", true));
    }
};

TEST_F(SettingUITest, OpenedAndClosedByClicksLocksTheBoardInBetween) {
    OpenHud();
    EXPECT_TRUE(modelEvents.empty());  // the HUD is not modal
    EXPECT_FALSE(touch.IsLock());

    // Click returns the object that was hit, so equality shows that nothing lies over the button.
    ASSERT_EQ(Click(kSettingBtn), Find(kSettingBtn));
    EXPECT_TRUE(ui->IsExistUI("SettingUI", true));
    EXPECT_EQ(Events(), (std::vector<ModelEvent>{{1, "SettingUI", true}}));
    EXPECT_TRUE(touch.IsLock());
    EXPECT_EQ(ui->ModalStack(), std::vector<std::string>{"SettingUI"});
    auto page = kit.Find(Game::SettingUI::LayoutPath);
    // The next line dereferences both, so the test must stop here if either is absent.
    ASSERT_TRUE(page && page->maskObject());
    const Core::Color mask = page->maskObject()->GetComponent<::UI::Image>()->color();
    EXPECT_FLOAT_EQ(mask.r + mask.g + mask.b, 0);  // black at 60 %
    EXPECT_FLOAT_EQ(mask.a, 0.6f);

    // The mask behind the settings takes the taps meant for the HUD: no second screen, no second event.
    EXPECT_NE(Click(kSettingBtn), Find(kSettingBtn));
    EXPECT_EQ(modelEvents.size(), 1u);

    Click(std::string(kPanel) + "ReturnBtn");
    EXPECT_FALSE(ui->IsExistUI("SettingUI", false));
    // The close carries count 0, and that is what makes the fixture's rule release the Modal
    // reason.
    EXPECT_EQ(Events(), (std::vector<ModelEvent>{{1, "SettingUI", true}, {0, "SettingUI", false}}));
    EXPECT_FALSE(touch.IsLock());
    EXPECT_TRUE(ui->ModalStack().empty());

    // It can be opened again, and the HUD button reaches it again.
    ASSERT_EQ(Click(kSettingBtn), Find(kSettingBtn));
    EXPECT_TRUE(ui->IsExistUI("SettingUI", true));
    EXPECT_TRUE(touch.IsLock());
}

TEST_F(SettingUITest, TwoModalScreensUnlockOnlyWhenTheLastCloses) {
    ui->OpenUI<Game::SettingUI>();
    loop.RunFrames(2);
    // The id is kept because this page is closed by id further down, the settings by type.
    const int other = ui->OpenUI<OtherModal>();
    loop.RunFrames(2);
    EXPECT_TRUE(touch.IsLock());

    ui->CloseUI(other, {});
    loop.RunFrames(2);
    // The first close reports count 1, which the fixture's rule treats as a lock once more. The
    // counts run 1, 2, 1, 0 and only the 0 unlocks.
    EXPECT_TRUE(touch.IsLock());
    ui->CloseUI<Game::SettingUI>();
    loop.RunFrames(2);
    EXPECT_FALSE(touch.IsLock());
    EXPECT_EQ(Events(), (std::vector<ModelEvent>{{1, "SettingUI", true},
                                                 {2, "OtherModal", true},
                                                 {1, "OtherModal", false},
                                                 {0, "SettingUI", false}}));
}

TEST_F(SettingUITest, TheOpenEventComesBeforeTheScreensOwnStart) {
    // The switches are read in the screen's own start; the board must already be locked then.
    bool lockedWhenRead = false;
    // Runs a callback at the moment the page asks for the music switch, which lets the test look
    // at the lock in the middle of the page's start.
    struct Probe : UiTest::FakeExtraData {
        std::function<void()> onRead;
        bool CanMusic() const override {
            if (onRead) {
                onRead();
            }
            return music;
        }
    };
    auto probe = std::make_shared<Probe>();
    // lockedWhenRead starts false, so the test also fails if the page never reads the switch.
    probe->onRead = [&] { lockedWhenRead = touch.IsLock(); };
    // Has to replace the fixture's fake before the page opens, since the page reads its switches
    // while starting.
    services.Instance<Norvik::Extra::Data::IExtraData>(probe);

    ui->OpenUI<Game::SettingUI>();
    loop.RunFrames(2);
    EXPECT_TRUE(lockedWhenRead);
}

TEST_F(SettingUITest, MusicSwitchPausesAndResumesOrStartsTheMusic) {
    struct Case {
        const char* name;
        FakeAudio::Music before;
        std::vector<std::string> audioCalls;  // after two clicks
    };
    // With music playing, pause leaves it Paused and unpause succeeds, so nothing else is called.
    // With None, pause changes nothing and TryUnpauseMusic returns false, so the page has to start
    // the track itself.
    const Case cases[] = {
        {"playing music is resumed", FakeAudio::Music::Playing, {"pause", "unpause"}},
        {"music never started is started", FakeAudio::Music::None, {"pause", "unpause", "play bgm.mp3 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes live through both cases, so each one sets its own starting point.
        extraData->music = true;
        audio->state = c.before;
        audio->calls.clear();
        ui->OpenUI<Game::SettingUI>();
        loop.RunFrames(2);
        EXPECT_EQ(Icon("MusicBtn"), "on");

        Click(std::string(kPanel) + "MusicBtn");
        EXPECT_FALSE(extraData->music);
        EXPECT_EQ(Icon("MusicBtn"), "off");
        Click(std::string(kPanel) + "MusicBtn");
        EXPECT_TRUE(extraData->music);
        EXPECT_EQ(Icon("MusicBtn"), "on");

        std::vector<std::string> musicCalls;
        for (const auto& call : audio->calls) {
            // rfind with position 0 matches only at the start of the text, so this drops the
            // entries that begin with "sound ".
            if (call.rfind("sound ", 0) != 0) {  // the button's click sounds are not music
                musicCalls.push_back(call);
            }
        }
        EXPECT_EQ(musicCalls, c.audioCalls);
        EXPECT_EQ(audio->state, FakeAudio::Music::Playing);
        ui->CloseUI<Game::SettingUI>();
        loop.RunFrames(2);
    }
}

TEST_F(SettingUITest, EachSwitchWritesThroughExtraDataAndShowsItsState) {
    using Fake = UiTest::FakeExtraData;
    struct Case {
        const char* button;
        // A pointer to member lets one loop read and set a different switch for each row.
        bool Fake::*flag;
        const char* call;
    };
    const Case cases[] = {
        {"SoundBtn", &Fake::sound, "SwitchSound"},
        {"MusicBtn", &Fake::music, "SwitchMusic"},
        {"VibrateBtn", &Fake::vibration, "SwitchVibration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        for (bool initial : {true, false}) {
            // The other two switches are reset to on, so each row differs only in its own flag.
            // The exact call list below then catches a button wired to the wrong switch.
            extraData->sound = extraData->music = extraData->vibration = true;
            // A shared_ptr has no ->* operator, hence get().
            extraData.get()->*c.flag = initial;
            extraData->calls.clear();
            ui->OpenUI<Game::SettingUI>();
            loop.RunFrames(2);
            EXPECT_EQ(Icon(c.button), initial ? "on" : "off");

            Click(std::string(kPanel) + c.button);
            EXPECT_EQ(extraData->calls, std::vector<std::string>{c.call});
            EXPECT_EQ(extraData.get()->*c.flag, !initial);
            EXPECT_EQ(Icon(c.button), initial ? "off" : "on");
            ui->CloseUI<Game::SettingUI>();
            loop.RunFrames(2);

            // The next open reads the switch afresh.
            ui->OpenUI<Game::SettingUI>();
            loop.RunFrames(2);
            EXPECT_EQ(Icon(c.button), initial ? "off" : "on");
            ui->CloseUI<Game::SettingUI>();
            loop.RunFrames(2);
        }
    }
}

}  // namespace
