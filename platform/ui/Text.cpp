/*
 * Turns tagged text into positioned characters and quads. Parse strips the tags and yields one
 * glyph per character, LineWidths measures the lines, and Generate places the glyphs in the rect
 * and fills one mesh per material. The preferred sizes use the same parsing and measuring, so they
 * agree with the geometry. Setters only mark the text dirty; OnRebuild or a direct ForceMeshUpdate
 * does the work and then raises the shared TextChanged event.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/Utf.h"
#include "platform/scene/Fields.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneDump.h"
#include "platform/ui/detail/FieldReaders.h"

namespace UI {

namespace {

// Used both to read and to dump the alignment, so the two directions stay in step.
const detail::EnumNames<TextAlignment> kAlignments = {
    {"TopLeft", TextAlignment::TopLeft},        {"Top", TextAlignment::Top},
    {"TopRight", TextAlignment::TopRight},      {"Left", TextAlignment::Left},
    {"Center", TextAlignment::Center},          {"Right", TextAlignment::Right},
    {"BottomLeft", TextAlignment::BottomLeft},  {"Bottom", TextAlignment::Bottom},
    {"BottomRight", TextAlignment::BottomRight}};

// One laid-out character of the parsed text.
struct Glyph {
    char32_t ch = 0;
    // Tested before ch wherever the two matter, since a sprite leaves ch at 0.
    bool sprite = false;
    int spriteIndex = -1;
    std::string spriteName;
    Core::Color color;
};

// The comparison is exact, so the name must already be in lower case, as ApplyTag makes it. A
// match means the tag is swallowed without effect, whether it opens or closes.
bool IsStyleTag(std::string_view name) {
    static constexpr std::string_view kStyles[] = {"b",     "i",    "u",    "s",   "size", "alpha", "font",
                                                   "align", "link", "mark", "sup", "sub",  "nobr"};
    return std::find(std::begin(kStyles), std::end(kStyles), name) != std::end(kStyles);
}

// Strips any mix of quotes and spaces from both ends; the quotes need not pair up.
std::string Unquote(std::string_view v) {
    while (!v.empty() && (v.front() == '"' || v.front() == '\'' || v.front() == ' ')) {
        v.remove_prefix(1);
    }
    while (!v.empty() && (v.back() == '"' || v.back() == '\'' || v.back() == ' ')) {
        v.remove_suffix(1);
    }
    return std::string(v);
}

// Text starting with '#' goes to the colour parser, anything else must equal a listed name. Case
// counts here, unlike in tag names: "red" is found, "Red" gives nullopt.
std::optional<Core::Color> ParseTagColour(std::string_view value) {
    const std::string v = Unquote(value);
    if (!v.empty() && v[0] == '#') {
        return Core::Color::Parse(v);
    }
    static const std::pair<const char*, Core::Color> kNames[] = {
        {"red", Core::Color::red()},     {"green", Core::Color::green()}, {"blue", Core::Color::blue()},
        {"white", Core::Color::white()}, {"black", Core::Color::black()}, {"yellow", {1, 0.92f, 0.016f, 1}}};
    for (const auto& [name, c] : kNames) {
        if (v == name) {
            return c;
        }
    }
    return std::nullopt;
}

std::optional<int> ParseInt(std::string_view v) {
    const std::string s = Unquote(v);
    // Only digits pass, so a sign gives nullopt. The cast matters because isdigit is undefined for
    // negative chars, which UTF-8 bytes can be.
    if (s.empty() || !std::all_of(s.begin(), s.end(),
                                  [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    return std::stoi(s);
}

// The value of attribute key in "sprite name=\"x\" index=3"; empty when absent.
std::string Attribute(std::string_view inner, std::string_view key) {
    const std::string needle = std::string(key) + "=";
    const size_t at = inner.find(needle);
    // The key must open the text or follow a space, so "name" is not found inside "rename=".
    if (at == std::string_view::npos || (at > 0 && inner[at - 1] != ' ')) {
        return {};
    }
    std::string_view rest = inner.substr(at + needle.size());
    if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'')) {
        const char q = rest[0];
        const size_t end = rest.find(q, 1);
        // The length leaves out both quotes: for "x" in quotes, end is 2 and one character is
        // taken. Without a closing quote the rest of the text is the value.
        return std::string(rest.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
    }
    return std::string(rest.substr(0, rest.find(' ')));
}

// Interprets one tag (the text between '<' and '>'); false when it is not a tag and must show as text.
bool ApplyTag(std::string_view inner, std::vector<Core::Color>& colours, std::vector<Glyph>& out) {
    if (inner.empty()) {
        return false;
    }
    // A short colour tag that does not parse returns false and so shows as text, while a color tag
    // is hidden whatever its value.
    if (inner[0] == '#') {
        auto c = ParseTagColour(inner);
        if (c) {
            colours.push_back(*c);
        }
        return c.has_value();
    }
    const bool closing = inner[0] == '/';
    std::string_view body = closing ? inner.substr(1) : inner;
    const size_t nameEnd = body.find_first_of("= ");
    std::string name(body.substr(0, nameEnd));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string_view value = nameEnd != std::string_view::npos && body[nameEnd] == '='
                                       ? body.substr(nameEnd + 1)
                                       : std::string_view{};

    if (name == "color") {
        if (closing) {
            // The base colour at the bottom is never popped, so a stray closing tag does nothing
            // and colours.back() stays valid.
            if (colours.size() > 1) {
                colours.pop_back();
            }
        } else if (auto c = ParseTagColour(value)) {
            colours.push_back(*c);
        }
        return true;
    }
    if (name == "sprite" && !closing) {
        Glyph g;
        g.sprite = true;
        // The number after "sprite=" wins, then the index attribute, then the name. In "sprite
        // index=3" a space follows the tag name, so value is empty and the attribute supplies 3.
        if (auto index = ParseInt(value)) {
            g.spriteIndex = *index;
        } else if (auto byIndex = ParseInt(Attribute(body, "index"))) {
            g.spriteIndex = *byIndex;
        } else {
            g.spriteName = Attribute(body, "name");
        }
        // Sprites keep their own colours and take only the transparency of the current text
        // colour.
        g.color = {1, 1, 1, colours.back().a};
        out.push_back(std::move(g));
        return true;
    }
    if (name == "br" && !closing) {
        Glyph g;
        g.ch = U'\n';
        g.color = colours.back();
        out.push_back(std::move(g));
        return true;
    }
    return IsStyleTag(name);
}

// A '<' that opens no accepted tag becomes an ordinary glyph, and scanning resumes right behind
// it. In "1 < 2 <b>" the first '<' pairs with the only '>', is rejected and shows, and the later
// "<b>" is still recognised. This relies on ApplyTag leaving both vectors untouched when it
// returns false.
std::vector<Glyph> Parse(std::string_view text, const Core::Color& base) {
    std::vector<Glyph> out;
    std::vector<Core::Color> colours{base};
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '<') {
            const size_t close = text.find('>', pos + 1);
            if (close != std::string_view::npos &&
                ApplyTag(text.substr(pos + 1, close - pos - 1), colours, out)) {
                pos = close + 1;
                continue;
            }
        }
        Glyph g;
        // NextCodePoint moves pos on, which is what lets the loop progress here.
        g.ch = Core::NextCodePoint(text, pos);
        g.color = colours.back();
        out.push_back(std::move(g));
    }
    return out;
}

float Advance(const Glyph& g, float fontSize) {
    if (g.sprite) {
        return fontSize;
    }
    return g.ch == U'\n' ? 0.f : fontSize * 0.5f;
}

// Widths of the lines of the parsed text.
std::vector<float> LineWidths(const std::vector<Glyph>& glyphs, float fontSize) {
    // Starting with one line keeps the result from ever being empty, which preferredWidth and
    // Generate rely on. At size 20, "ab" and a line break give the widths 20 and 0.
    std::vector<float> widths{0.f};
    for (const Glyph& g : glyphs) {
        if (!g.sprite && g.ch == U'\n') {
            widths.push_back(0.f);
        } else {
            widths.back() += Advance(g, fontSize);
        }
    }
    return widths;
}

}  // namespace

void Text::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        SetVerticesDirty();
    }
}

void Text::SetColor(const Core::Color& color) {
    Graphic::SetColor(color);
}

void Text::SetFontSize(float size) {
    if (size != fontSize_) {
        fontSize_ = size;
        SetVerticesDirty();
    }
}

void Text::SetAlignment(TextAlignment alignment) {
    if (alignment != alignment_) {
        alignment_ = alignment;
        SetVerticesDirty();
    }
}

float Text::preferredWidth() const {
    const std::vector<float> widths = LineWidths(Parse(text_, color_), fontSize_);
    return *std::max_element(widths.begin(), widths.end());
}

float Text::preferredHeight() const {
    // Empty text is special-cased because LineWidths would report one line. Text made only of tags
    // still counts as one line high.
    return text_.empty() ? 0.f
                         : static_cast<float>(LineWidths(Parse(text_, color_), fontSize_).size()) * fontSize_;
}

void Text::ForceMeshUpdate() {
    // Cleared before the listeners run, so a change one of them makes marks the text dirty again
    // instead of being lost.
    ClearDirty();
    Generate();
    TextChanged().Invoke(*this);
}

Event<Text&>& Text::TextChanged() {
    // One event serves all texts, and being a local static it is created on first use, whatever
    // the order of static initialisation.
    static Event<Text&> event;
    return event;
}

void Text::OnRebuild() {
    ForceMeshUpdate();
}

void Text::Generate() {
    const std::vector<Glyph> glyphs = Parse(text_, color_);
    const std::vector<float> widths = LineWidths(glyphs, fontSize_);
    const Scene::RectTransform* rt = rectTransform();
    // Without a rect transform the text is laid out around the origin.
    const Core::Rect r = rt != nullptr ? rt->rect() : Core::Rect{0, 0, 0, 0};
    const float total = static_cast<float>(widths.size()) * fontSize_;

    // Relies on the enumerators running row by row, three to a row: Right is 5, giving column 2
    // and row 1. Reordering TextAlignment would break this.
    const int a = static_cast<int>(alignment_);
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 top, 1 middle, 2 bottom
    // The y axis points up and lines are stacked downwards from top. Two lines of size 20 centred
    // on y 0 start at 20 and end at -20.
    const float top = row == 0 ? r.yMax() : (row == 1 ? r.center().y + total / 2 : r.yMin() + total);
    auto lineStart = [&](int line) {
        const float w = widths[static_cast<size_t>(line)];
        return column == 0 ? r.xMin() : (column == 1 ? r.center().x - w / 2 : r.xMax() - w);
    };

    TextInfo info;
    info.lineCount = static_cast<int>(widths.size());
    // The glyph mesh exists even when nothing is visible; the sprite mesh is added when the first
    // sprite arrives.
    info.meshInfo.resize(1);
    int line = 0;
    float x = lineStart(0);
    for (const Glyph& g : glyphs) {
        TextCharacterInfo c;
        c.character = g.sprite ? 0 : g.ch;
        c.spriteIndex = g.spriteIndex;
        c.spriteName = g.spriteName;
        c.materialReferenceIndex = g.sprite ? 1 : 0;
        c.lineNumber = line;
        c.color = g.color;
        const float adv = Advance(g, fontSize_);
        const float yTop = top - static_cast<float>(line) * fontSize_;
        c.bottomLeft = {x, yTop - fontSize_, 0};
        c.topRight = {x + adv, yTop, 0};
        c.isVisible = g.sprite || (g.ch != U' ' && g.ch != U'\t' && g.ch != U'\n' && g.ch != 0x3000);
        if (c.isVisible) {
            if (static_cast<size_t>(c.materialReferenceIndex) >= info.meshInfo.size()) {
                info.meshInfo.resize(static_cast<size_t>(c.materialReferenceIndex) + 1);
            }
            // Taken after the resize, which may move the meshes and would leave an earlier
            // reference dangling.
            TextMeshData& m = info.meshInfo[static_cast<size_t>(c.materialReferenceIndex)];
            // Read before the four corners are added, so the third visible glyph in a mesh gets 8.
            c.vertexIndex = m.vertexCount;
            const Core::Vector3 bl = c.bottomLeft;
            const Core::Vector3 tr = c.topRight;
            m.vertices.insert(m.vertices.end(), {bl, {bl.x, tr.y, 0}, tr, {tr.x, bl.y, 0}});
            m.uvs0.insert(m.uvs0.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
            m.colors32.insert(m.colors32.end(), {c.color, c.color, c.color, c.color});
            m.vertexCount += 4;
        }
        info.characterInfo.push_back(std::move(c));
        x += adv;
        // The break itself belongs to the line it ends. LineWidths added a width for this same
        // glyph, so the new line number is a valid index.
        if (!g.sprite && g.ch == U'\n') {
            ++line;
            x = lineStart(line);
        }
    }
    info.characterCount = static_cast<int>(info.characterInfo.size());
    info_ = std::move(info);
}

void Text::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& /*context*/) {
    Scene::Fields::RequireOnly(fields, {"text", "color", "fontSize", "alignment", "raycastTarget"}, "Text");
    ReadGraphicFields(fields);
    text_ = Scene::Fields::ReadString(fields, "text", text_);
    fontSize_ = Scene::Fields::ReadFloat(fields, "fontSize", fontSize_);
    // An unknown name throws when the text and font size have already been replaced.
    alignment_ = detail::ReadEnum(fields, "alignment", alignment_, kAlignments);
}

void Text::DumpFields(std::string& out) const {
    Scene::SceneDump::Field(out, "text", "\"" + text_ + "\"");
    Graphic::DumpFields(out);
    Scene::SceneDump::Field(out, "fontSize", Scene::SceneDump::Number(fontSize_));
    // Left out when it is the default, so its absence in a dump means TopLeft.
    if (alignment_ != TextAlignment::TopLeft) {
        Scene::SceneDump::Field(out, "alignment", detail::EnumName(alignment_, kAlignments));
    }
}

}  // namespace UI
