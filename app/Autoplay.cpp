/*
 * Picks the next chain to drag and the next button to press for automatic play; nothing is kept
 * between calls. FindChain takes the cells one after another as starts and lets Search::Grow
 * extend each chain depth first, with one budget shared by all the starts. ChooseButton goes
 * through a list of wanted names in order of preference and returns the first that the screen
 * offers.
 */
#include "app/Autoplay.h"

#include <algorithm>

namespace Host {

namespace {

constexpr Core::Vector2Int kSteps[8] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};

struct Search {
    int columns;
    int rows;
    const ConnectRule& rule;
    int budget;
    std::vector<Core::Vector2Int> chain;
    std::vector<Core::Vector2Int> best;

    bool Spent() const { return budget <= 0; }

    void Grow() {
        // Strictly longer, so a later chain of equal length does not replace the one already
        // found.
        if (chain.size() > best.size()) {
            best = chain;
        }
        const Core::Vector2Int last = chain.back();
        for (const auto& step : kSteps) {
            if (Spent()) {
                return;
            }
            const Core::Vector2Int next{last.x + step.x, last.y + step.y};
            if (next.x < 0 || next.x >= columns || next.y < 0 || next.y >= rows ||
                std::find(chain.begin(), chain.end(), next) != chain.end()) {
                continue;
            }
            // A refused step costs as much as an accepted one, because the budget bounds calls of
            // the rule. Cells off the board or already in the chain are skipped above at no cost.
            --budget;
            if (!rule(chain, next)) {
                continue;
            }
            chain.push_back(next);
            Grow();
            // Undoes the step so that the next neighbour is tried from the same chain; the longest
            // one is already copied to best.
            chain.pop_back();
        }
    }
};

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

std::vector<Core::Vector2Int> FindChain(int columns, int rows, const ConnectRule& rule, int budget) {
    Search search{columns, rows, rule, budget, {}, {}};
    for (int y = 0; y < rows && !search.Spent(); ++y) {
        for (int x = 0; x < columns && !search.Spent(); ++x) {
            search.chain = {{x, y}};
            search.Grow();
        }
    }
    if (search.best.size() < 2) {
        return {};
    }
    return search.best;
}

std::optional<std::string> ChooseButton(std::string_view screen, const std::vector<std::string>& names,
                                        int presses) {
    // The order of wanted decides, not that of names: with names m_BtnBack, m_BtnClose the last
    // list below gives m_BtnClose.
    auto first = [&](std::initializer_list<std::string_view> wanted) -> std::optional<std::string> {
        for (std::string_view w : wanted) {
            for (const auto& n : names) {
                if (n == w) {
                    return n;
                }
            }
        }
        return std::nullopt;
    };
    // The rating prompt: the fifth star, then submit.
    if (screen.substr(0, screen.find('.')) == "UIRate") {
        return presses == 0 ? first({"Star5"}) : first({"m_BtnSubmit"});
    }
    if (Contains(screen, "Collect")) {
        if (auto b = first({"m_BtnCollect", "m_BtnClaim"})) {
            return b;
        }
    }
    return first(
        {"m_BtnClose", "m_BtnNoThanks", "m_BtnBack", "m_BtnCancel", "m_BtnOk", "m_BtnClaim", "m_BtnCollect",
         "m_BtnReturn", "m_Return", "m_BtnClose2", "m_Background"});
}

}  // namespace Host
