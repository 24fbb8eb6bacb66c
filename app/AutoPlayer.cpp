#include "app/AutoPlayer.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "app/Frames.h"
#include "app/Pointer.h"
#include "framework/extra/Services.h"
#include "game/interfaces/IStage.h"
#include "game/interfaces/IStageMatrix.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/VariableArray.h"
#include "platform/ui/PageKit.h"

namespace Host {

namespace {

using Core::Vector2Int;
using Norvik::Extra::Services;

// A player's pause before a move, and how long the board must stay free before it counts as settled.
constexpr int64_t kThinkMs = 400;
constexpr int64_t kSettleMs = 300;
// How long a screen that locks the board stays before autoplay presses a button on it.
constexpr int64_t kReadMs = 800;
// After a press, how long before the same screen is pressed again (its ad may still be playing).
constexpr int64_t kPressedMs = 5000;
// The HUD's tutorial mask under the UI root, which keeps the board locked until it is tapped.
constexpr const char* kTutorialMaskPath = "GameUI/UIVexaBtnGroup/GuideMask";
// Game time one automatic move may take (animations, a cash pop and its simulated ad) before autoplay
// gives up on the run.
constexpr int64_t kMoveLimitMs = 120'000;

// The active buttons of a screen by name: the names its template's variables give them ("m_BtnCollect"),
// then the objects' plain names; in that order, each name once.
struct Buttons {
    std::vector<std::string> names;
    std::map<std::string, Scene::GameObject*> byName;

    void Offer(const std::string& name, Scene::GameObject* o) {
        if (o != nullptr && o->activeInHierarchy() && byName.emplace(name, o).second) {
            names.push_back(name);
        }
    }

    void OfferTree(Scene::Transform& t) {
        for (int i = 0; i < t.childCount(); ++i) {
            Scene::Transform* child = t.GetChild(i);
            Offer(child->gameObject().name(), &child->gameObject());
            OfferTree(*child);
        }
    }

    explicit Buttons(Scene::GameObject& root) {
        for (auto* variables : root.GetComponentsInChildren<Scene::VariableArray>()) {
            for (const auto& v : variables->variables()) {
                Scene::Object* held = v.HoldsObject() ? v.objectValue.Get() : nullptr;
                if (auto* o = dynamic_cast<Scene::GameObject*>(held)) {
                    Offer(v.name, o);
                } else if (auto* c = dynamic_cast<Scene::Component*>(held)) {
                    Offer(v.name, &c->gameObject());
                }
            }
        }
        OfferTree(root.transform());
    }
};

}  // namespace

AutoPlayer::AutoPlayer(Frames& frames, Pointer& pointer, std::function<void(int move)> shown)
    : frames_(frames), pointer_(pointer), shown_(std::move(shown)) {}

Scene::GameObject* AutoPlayer::TutorialMask(UI::PageKit& kit) {
    // Looked up until it is there, then held: it lives as long as the HUD. Pages open means the UI
    // root is there, so asking for it makes none.
    if (!tutorialMask_.IsAlive() && !kit.openPages().empty()) {
        if (Scene::Transform* t = kit.root().transform().Find(kTutorialMaskPath)) {
            tutorialMask_ = &t->gameObject();
        }
    }
    Scene::GameObject* mask = tutorialMask_.Get();
    return mask != nullptr && mask->activeInHierarchy() ? mask : nullptr;
}

const AutoPlayer::Screen& AutoPlayer::ScreenOf(const UI::PageEntity& page) {
    auto [at, fresh] = screens_.try_emplace(page.id());
    if (fresh) {
        Screen& screen = at->second;
        screen.name = std::filesystem::path(page.pageName()).stem().string();
        // The HUD and the overlay layer are open for the whole run and never hold the board.
        screen.passive = screen.name == "GameUI" || screen.name == "UIHighLayer";
    }
    return at->second;
}

void AutoPlayer::ScreenClosed(int pageId) {
    pageSeen_.erase(pageId);
    pagePresses_.erase(pageId);
    screens_.erase(pageId);
}

// A screen that keeps the board locked gets the button a player would press, once it has been read.
void AutoPlayer::PressOnScreen() {
    if (kit_.expired()) {
        kit_ = Services::Find<UI::PageKit>();
    }
    std::shared_ptr<UI::PageKit> kit = kit_.lock();
    if (!kit) {
        return;
    }
    const int64_t now = frames_.GameMs();
    // The HUD's tutorial mask holds the board until it is tapped, as a player would.
    if (Scene::GameObject* mask = TutorialMask(*kit)) {
        const int id = mask->GetInstanceID();
        // try_emplace: asked every locked frame, it makes no map node when the mask is already known.
        auto [seen, fresh] = maskSeen_.try_emplace(id, now);
        if (!fresh && now - seen->second >= kReadMs) {
            // By key: the tap runs frames, and the mask may be gone after it.
            // Through the spotlight's hole, onto the control it shows; the mask stops taps elsewhere.
            Scene::Transform* hole = mask->transform().Find("TargetArea");
            pointer_.Tap(hole != nullptr ? hole->gameObject() : *mask);
            maskSeen_.erase(id);
        }
        return;
    }
    if (kit->openPages().empty()) {
        return;
    }
    // The topmost screen first: the last opened.
    for (auto it = kit->openPages().rbegin(); it != kit->openPages().rend(); ++it) {
        const UI::PageEntity& page = **it;
        Scene::GameObject* root = page.gameObject();
        if (!page.isLoaded() || root == nullptr || !root->activeInHierarchy()) {
            continue;
        }
        // A reference, asked every locked frame: the tap below, which may close the screen and free
        // its name, comes after its last use.
        const Screen& screen = ScreenOf(page);
        if (screen.passive) {
            continue;
        }
        // Kept before the tap: a button that closes its screen frees the page and its objects.
        const int pageId = page.id();
        auto [seen, fresh] = pageSeen_.try_emplace(pageId, now);
        if (fresh || now - seen->second < kReadMs) {
            return;
        }
        Buttons buttons(*root);
        if (auto button = ChooseButton(screen.name, buttons.names, pagePresses_[pageId])) {
            ++pagePresses_[pageId];
            pointer_.Tap(*buttons.byName[*button]);
            // Pressed: read the screen again before pressing once more.
            pageSeen_[pageId] = frames_.GameMs() + kPressedMs;
        }
        return;
    }
}

Core::Status AutoPlayer::Play(int moves) {
    auto stage = Services::Find<Game::Stage::IStage>();
    auto* matrix = dynamic_cast<Game::Stage::IStageMatrix*>(stage.get());
    if (matrix == nullptr) {
        return Core::FailedPreconditionError("autoplay: the board offers no hint search");
    }
    // Settled: the board has taken touches for a while since the last move. A released board is full
    // (the refill comes before the post step that releases it); but that post step may send a cash pop
    // whose panel locks the board again a frame later, so the wait starts on the next free frame.
    bool moved = true;
    int64_t freeSince = -1;
    auto settled = [&] {
        if (stage->IsLock()) {
            moved = moved || stage->IsMoving();
            freeSince = -1;
            PressOnScreen();
            return false;
        }
        if (std::exchange(moved, false)) {
            return false;
        }
        if (freeSince < 0) {
            freeSince = frames_.GameMs();
        }
        return frames_.GameMs() - freeSince >= kSettleMs;
    };
    for (int move = 1; move <= moves; ++move) {
        freeSince = -1;
        if (!frames_.RunUntil(settled, kMoveLimitMs)) {
            if (frames_.QuitAsked() || frames_.LimitReached()) {
                return Core::DeadlineExceededError("stopped at --max-ms after " + std::to_string(move - 1) +
                                                   " of " + std::to_string(moves) + " moves");
            }
            return Core::DeadlineExceededError("autoplay: the board stayed locked for " +
                                               std::to_string(kMoveLimitMs / 1000) + " s before move " +
                                               std::to_string(move));
        }
        if (!frames_.RunFor(kThinkMs)) {
            return Core::DeadlineExceededError("stopped at --max-ms after " + std::to_string(move - 1) +
                                               " moves");
        }
        std::vector<Vector2Int> chain = matrix->GetHitCrood();
        if (chain.empty()) {
            chain = FindChain(stage->Column(), stage->Row(),
                              [matrix](std::span<const Vector2Int> c, Vector2Int end) {
                                  return matrix->CanConnect(c, end);
                              });
        }
        if (chain.empty()) {
            return Core::FailedPreconditionError("autoplay: no chain on the board at move " +
                                                 std::to_string(move));
        }
        std::vector<Cell> cells;
        for (const auto& c : chain) {
            cells.push_back({c.x, c.y});
        }
        if (auto dragged = pointer_.Drag(cells); !dragged.ok()) {
            return Core::Status(dragged.kind(), "autoplay: " + dragged.message());
        }
        moved = true;
        ++moves_;
        if (shown_ || move == moves) {
            // The move's consequences (merge, fall, a pop and its panel) play out before the view, and
            // before the run ends after its last move.
            freeSince = -1;
            frames_.RunUntil(settled, kMoveLimitMs);
            if (shown_) {
                shown_(move);
            }
        }
    }
    return {};
}

}  // namespace Host
