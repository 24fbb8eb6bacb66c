/*
 * Plays a staggered zoom and shift over the character quads of a text by rewriting its mesh. Play
 * starts a coroutine that sets the text, waits out the delay, then draws frame after frame from a
 * cached copy of the mesh. The text-change listener, held between OnEnable and OnDisable, only
 * raises hasTextChanged; the coroutine answers it by taking a new copy and restarting its clock.
 * The routines share one cancellation source, which Stop cancels before it puts the plain layout
 * back. Awake has to find the text first, or Play does nothing.
 */
#include "framework/widget/VertexZoom.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/async/Delay.h"
#include "platform/core/Math.h"
#include "platform/loop/MainLoop.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

namespace Game {

namespace {

constexpr int kRetryMs = 250;

// Truncates toward zero: 1.2345 s gives 1234 ms, and a positive time under a millisecond gives 0.
int ToMs(float seconds) {
    return static_cast<int>(seconds * 1000);
}

float SmoothDelta() {
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    return loop != nullptr ? loop->SmoothDeltaTime() : 0.f;
}

// The tests on m come first so that meshes[m] is not indexed out of range. Each array must hold
// the four entries from v on: with 8 entries, v may be at most 4.
bool HasQuad(const std::vector<UI::TextMeshData>& meshes, int m, int v) {
    return m >= 0 && static_cast<size_t>(m) < meshes.size() && v >= 0 &&
           static_cast<size_t>(v) + 4 <= meshes[m].vertices.size() &&
           static_cast<size_t>(v) + 4 <= meshes[m].uvs0.size() &&
           static_cast<size_t>(v) + 4 <= meshes[m].colors32.size();
}

}  // namespace

// Duration 0.5, interval 0.1, currentTime 0.45 and index 2 give local 0.25 and a result of 0.5.
float VertexZoom::CalcAnimationTime(float duration, float interval, float currentTime, int index) {
    const float local = currentTime - static_cast<float>(index) * interval;
    // Written as a negation so that a NaN duration also takes the step branch.
    if (!(duration > 0)) {
        return local >= 0 ? 1.f : 0.f;
    }
    return Core::Mathf::Clamp01(local / duration);
}

// With offsetX 10 and count 5, i = 0, 2 and 4 give 10, 0 and -10: the ends move opposite ways and
// the middle stays. The guard keeps count - 1 from dividing by 0.
float VertexZoom::CalcOffsetX(float offsetX, int count, int i) {
    if (count < 2) {
        return 0;
    }
    return std::cos(static_cast<float>(i) / static_cast<float>(count - 1) * Core::Mathf::PI) * offsetX;
}

VertexZoom::~VertexZoom() {
    // A component freed without its destroy hooks must not stay subscribed or leave routines behind.
    Unsubscribe();
    if (routines_) {
        routines_->Cancel();
    }
}

void VertexZoom::Awake() {
    m_TextComponent = gameObject().GetComponent<UI::Text>();
}

void VertexZoom::Start() {
    if (AutoPlay) {
        Play();
    }
}

void VertexZoom::OnEnable() {
    Subscribe();
}

void VertexZoom::OnDisable() {
    Unsubscribe();
    Stop();
}

void VertexZoom::OnDestroy() {
    Unsubscribe();
    Stop();
}

void VertexZoom::Subscribe() {
    // An id of 0 means not subscribed, so a repeated call adds no second listener.
    if (textChanged_ == 0) {
        textChanged_ = UI::Text::TextChanged().AddListener([this](UI::Text& t) { ON_TEXT_CHANGED(t); });
    }
}

void VertexZoom::Unsubscribe() {
    if (textChanged_ != 0) {
        UI::Text::TextChanged().RemoveListener(textChanged_);
        textChanged_ = 0;
    }
}

void VertexZoom::ON_TEXT_CHANGED(UI::Text& obj) {
    // TextChanged is shared by the texts, so changes of other texts are filtered out by address.
    if (&obj == m_TextComponent.Get()) {
        hasTextChanged = true;
    }
}

void VertexZoom::Play(const std::string& text) {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    UI::Text* component = m_TextComponent.Get();
    if (component == nullptr) {
        return;
    }
    // One source serves the routines started until the next Stop, which takes it away; the Play
    // after that makes a new one, so its routine does not begin with a cancelled token.
    if (!routines_) {
        routines_ = std::make_unique<Async::CancellationSource>();
    }
    Tasks().Start(AnimateVertexColors(this, text.empty() ? component->text() : text, routines_->Token()));
}

void VertexZoom::Stop() {
    if (!routines_) {
        return;
    }
    // Moved out before cancelling, so a Stop reached from within Cancel finds no source and
    // returns.
    std::unique_ptr<Async::CancellationSource> routines = std::move(routines_);
    routines->Cancel();
    ResetVertexColors();
}

bool VertexZoom::VerifyTextInfo() const {
    const UI::Text* text = m_TextComponent.Get();
    if (text == nullptr || !text->isActiveAndEnabled()) {
        return false;
    }
    const UI::TextInfo& info = text->textInfo();
    if (info.characterCount <= 0) {
        return false;
    }
    for (const UI::TextMeshData& mesh : info.meshInfo) {
        // A single mesh without vertices or colours makes the whole text count as not ready.
        if (mesh.vertices.empty() || mesh.colors32.empty()) {
            return false;
        }
    }
    return true;
}

Async::Task<> VertexZoom::AnimateVertexColors(Scene::Ref<VertexZoom> self, std::string text,
                                              Async::CancellationToken token) {
    // Stop cancels the token before the component goes away, so self is checked only as a safety net.
    self->m_TextComponent->SetText(std::move(text));
    co_await Async::Delay(ToMs(self->Delay), token);
    if (!self || !self->m_TextComponent) {
        co_return;
    }
    self->m_TextComponent->ForceMeshUpdate();
    std::vector<UI::TextMeshData> cache;
    int n = 0;
    float total = 0;
    float current = 0;
    while (true) {
        // Resolved again on each turn, since the component or its text may have gone during the
        // await before it.
        VertexZoom* z = self.Get();
        UI::Text* component = z != nullptr ? z->m_TextComponent.Get() : nullptr;
        if (component == nullptr) {
            co_return;
        }
        if (!z->VerifyTextInfo()) {
            co_await Async::Delay(kRetryMs, token);
            continue;
        }
        UI::TextInfo& info = component->textInfo();
        // The copy must be taken before the loop below moves any vertex, as it is the base for
        // later frames. With 5 characters, Interval 0.1 and Duration 0.3, total is 0.1 * 4 + 0.3 =
        // 0.7 s.
        if (z->hasTextChanged) {
            cache = info.meshInfo;
            n = info.characterCount;
            current = 0;
            total = z->Interval * static_cast<float>(n - 1) + z->Duration;
            z->hasTextChanged = false;
        }
        const int count = std::min<int>(n, static_cast<int>(info.characterInfo.size()));
        for (int i = 0; i < count; ++i) {
            const UI::TextCharacterInfo& ci = info.characterInfo[i];
            const int m = ci.materialReferenceIndex;
            const int v = ci.vertexIndex;
            // The cache is empty until a text change has been seen, and then no quad passes. The
            // live mesh is tested as well because it is written below.
            if (!ci.isVisible || !HasQuad(cache, m, v) || !HasQuad(info.meshInfo, m, v)) {
                continue;
            }
            const std::vector<Core::Vector3>& from = cache[m].vertices;
            const Core::Vector3 centre = (from[v] + from[v + 2]) / 2;
            const float t = CalcAnimationTime(z->Duration, z->Interval, current, i);
            const float k = 1 + z->ScaleCurve.Evaluate(t) * z->Scale;
            const float o = z->OffsetCurve.Evaluate(t);
            const Core::Vector3 offset{CalcOffsetX(o * z->OffsetX, n, i), o * z->OffsetY, 0};
            UI::TextMeshData& mesh = info.meshInfo[m];
            for (int j = 0; j < 4; ++j) {
                // Scaling is relative to the centre: coordinate 8, centre 10, k 1.5 and offset 3
                // give (8 - 10) * 1.5 + 3 + 10 = 10.
                mesh.vertices[v + j] = (from[v + j] - centre) * k + offset + centre;
                mesh.uvs0[v + j] = cache[m].uvs0[v + j];
                mesh.colors32[v + j] = cache[m].colors32[v + j];
            }
        }
        component->UpdateVertexData();
        // Tested after drawing, so a pass ends only once a frame with current at or past total has
        // been shown.
        if (total > current) {
            co_await Async::NextFrame(token);
            current += SmoothDelta();
        } else if (z->Loop) {
            co_await Async::Delay(ToMs(z->Delay), token);
            current = SmoothDelta();
        } else {
            co_return;
        }
    }
}

void VertexZoom::ResetVertexColors() {
    UI::Text* component = m_TextComponent.Get();
    if (component == nullptr) {
        return;
    }
    component->ForceMeshUpdate();
    if (!VerifyTextInfo()) {
        return;
    }
    UI::TextInfo& info = component->textInfo();
    if (hasTextChanged) {
        // A fresh generation is laid out already; copying it back keeps every quad where it was placed.
        const std::vector<UI::TextMeshData> cache = info.meshInfo;
        for (const UI::TextCharacterInfo& ci : info.characterInfo) {
            const int m = ci.materialReferenceIndex;
            const int v = ci.vertexIndex;
            if (!ci.isVisible || !HasQuad(cache, m, v)) {
                continue;
            }
            for (int j = 0; j < 4; ++j) {
                info.meshInfo[m].vertices[v + j] = cache[m].vertices[v + j];
                info.meshInfo[m].uvs0[v + j] = cache[m].uvs0[v + j];
                info.meshInfo[m].colors32[v + j] = cache[m].colors32[v + j];
            }
        }
        hasTextChanged = false;
    }
    component->UpdateVertexData();
}

void VertexZoom::Deserialize(const nlohmann::json& f, const Scene::InstanceContext&) {
    Scene::Fields::RequireOnly(f,
                               {"Loop", "AutoPlay", "Delay", "Duration", "Interval", "Scale", "OffsetX",
                                "OffsetY", "ScaleCurve", "OffsetCurve"},
                               "VertexZoom");
    Loop = Scene::Fields::ReadBool(f, "Loop", Loop);
    AutoPlay = Scene::Fields::ReadBool(f, "AutoPlay", AutoPlay);
    Delay = Scene::Fields::ReadFloat(f, "Delay", Delay);
    Duration = Scene::Fields::ReadFloat(f, "Duration", Duration);
    Interval = Scene::Fields::ReadFloat(f, "Interval", Interval);
    Scale = Scene::Fields::ReadFloat(f, "Scale", Scale);
    OffsetX = Scene::Fields::ReadFloat(f, "OffsetX", OffsetX);
    OffsetY = Scene::Fields::ReadFloat(f, "OffsetY", OffsetY);
    for (auto [key, curve] : {std::pair{"ScaleCurve", &ScaleCurve}, std::pair{"OffsetCurve", &OffsetCurve}}) {
        if (auto it = f.find(key); it != f.end()) {
            // A malformed curve is reported as a template error that names the field, so the
            // faulty key can be found.
            try {
                *curve = Tween::AnimationCurve::FromJson(*it);
            } catch (const std::invalid_argument& e) {
                throw Scene::TemplateError(std::string("field '") + key + "': " + e.what());
            }
        }
    }
}

}  // namespace Game
