#pragma once
// AutoPlayer: the host playing on its own. Waits until the board has settled, thinks for a moment and
// drags the chain that Autoplay.h picks; while a screen or the tutorial mask locks the board it presses
// what a player would, once the screen has been on long enough to be read.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Status.h"
#include "platform/scene/Object.h"

namespace UI {
class PageEntity;
class PageKit;
}  // namespace UI

namespace Host {

class Frames;
class Pointer;

class AutoPlayer {
public:
    // frames and pointer must outlive the player. shown(move), when set, runs once a move has played out.
    AutoPlayer(Frames& frames, Pointer& pointer, std::function<void(int move)> shown);

    // Plays up to moves moves; a failure says why and at which move the run stopped.
    [[nodiscard]] Core::Status Play(int moves);
    int Moves() const { return moves_; }

    // A screen has closed: a later screen under the same page id is read afresh.
    void ScreenClosed(int pageId);

private:
    void PressOnScreen();
    // The tutorial mask while it is up, else nullptr.
    Scene::GameObject* TutorialMask(UI::PageKit& kit);
    struct Screen {
        std::string name;  // its template's file name
        bool passive = false;  // open for the whole run, never holding the board
    };
    // What a page's screen is, made once per page: asked on every locked frame.
    const Screen& ScreenOf(const UI::PageEntity& page);

    Frames& frames_;
    Pointer& pointer_;
    std::function<void(int)> shown_;
    int moves_ = 0;
    // Game ms a page (by page id) or the tutorial mask (by instance id) was first seen locking the board.
    std::map<int, int64_t> pageSeen_;
    std::map<int, int> pagePresses_;  // presses on each open screen so far
    std::map<int, int64_t> maskSeen_;
    std::weak_ptr<UI::PageKit> kit_;
    Scene::ObjectRef tutorialMask_;
    std::map<int, Screen> screens_;  // by page id
};

}  // namespace Host
