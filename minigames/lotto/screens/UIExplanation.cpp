/*
 * Turns a swipe into a page change. The drag listeners set up in DoAwake compare where a drag
 * starts and ends and call Move, which starts Slide unless one is running; Slide moves the
 * content, then updates the index and the dots. _anim spans the whole slide, so index and position
 * change together.
 */
#include "minigames/lotto/screens/UIExplanation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/DragListener.h"

namespace Game::Lotto {

void UIExplanation::BindFields(Casual::FieldBinder& b) {
    CUIBehaviour::BindFields(b);
    b.Field("m_Content", m_Content);
    b.Field("m_ScrollView", m_ScrollView);
    b.Field("m_Pages", m_Pages);
    b.Field("m_Return", m_Return);
}

void UIExplanation::DoAwake() {
    if (m_Return != nullptr) {
        m_Return->onClick().AddListener([this] { Close(); });
    }
    if (m_ScrollView != nullptr) {
        // Only where a swipe starts and ends counts; clicks and the moves between are not wanted.
        auto& drag = ::UI::DragListener::Get(m_ScrollView->gameObject());
        drag.onBeginDrag().AddListener([this](::UI::PointerEventData& e) { _dragStart = e.position; });
        drag.onEndDrag().AddListener([this](::UI::PointerEventData& e) {
            if (_destroyed) {
                return;
            }
            const float dx = e.position.x - _dragStart.x;
            Core::Log::Info("delat x : " + Core::FormatGeneral(dx));
            // The pages follow the finger: a drag from x 400 to 250 gives dx = -150 and moves one
            // page forward, a drag to the right one page back.
            if (std::abs(dx) > kMinSwipe) {
                Move(dx > 0 ? -1 : 1);
            }
        });
    } else {
        Core::Log::Error(UIName() + ": no page image, the pages do not swipe");
    }
    _dots.clear();
    if (m_Pages != nullptr) {
        for (int i = 0; i < m_Pages->childCount(); ++i) {
            _dots.push_back(m_Pages->GetChild(i));
        }
    }
}

void UIExplanation::DoStart() {
    ShowDot(0);
}

void UIExplanation::DoDestroy() {
    _destroyed = true;
    Tasks().Cancel();
}

void UIExplanation::Move(int d) {
    if (_anim) {
        return;
    }
    Tasks().Start(Slide(d));
}

Async::Task<> UIExplanation::Slide(int d) {
    _anim = true;
    float by = 0.f;
    if (d > 0 && index <= kPageCount - 2) {
        by = -kPageWidth;
    } else if (d < 0 && index > 0) {
        by = kPageWidth;
    }
    if (by != 0.f && m_Content != nullptr) {
        // The target is relative to where the content rests, so slides must not overlap. From x 0
        // the next page lies at -896.4.
        const float to = m_Content->localPosition().x + by;
        co_await Tween::LocalMoveX(*m_Content, to, kSlide).AwaitForCompletion(Tasks().Token());
        // A cancelled slide ends quietly: the screen is going.
        if (_destroyed || Tasks().Token().IsCancellationRequested()) {
            co_return;
        }
    }
    // At either end no distance was set, so the code gets here without waiting: on page 2 a
    // forward swipe gives 3, which the clamp turns back into 2. Clearing _anim lets the next swipe
    // in.
    index = std::clamp(index + d, 0, kPageCount - 1);
    _anim = false;
    ShowDot(index);
}

void UIExplanation::ShowDot(int page) {
    for (size_t i = 0; i < _dots.size(); ++i) {
        Scene::Transform* dot = _dots[i];
        if (dot != nullptr && dot->childCount() > 0) {
            dot->GetChild(0)->gameObject().SetActive(static_cast<int>(i) == page);
        }
    }
}

}  // namespace Game::Lotto
