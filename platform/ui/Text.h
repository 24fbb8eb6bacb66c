#pragma once
// Text: rich text on a canvas (or in the world). The text keeps its tags as written: colour tags
// (<color=#rrggbb(aa)>, <#rrggbb>, </color>) tint the characters after them, an inline sprite
// (<sprite=N>, <sprite name="x">, <sprite index=N>) is one character as wide as the font size, <br> is a
// line break and the style tags (b, i, u, s, size, alpha, font, align, link, mark, sup, sub, nobr) are
// recognised and not drawn. Anything else between '<' and '>' is plain text.
//
// Measure (good enough for layout): every other character, spaces included, advances fontSize * 0.5; a
// line is fontSize high. preferredWidth is the widest line, preferredHeight the line count times fontSize.
//
// Geometry: textInfo() holds, from the last generation, one entry per character (tags excluded, line
// breaks and spaces included) and per material a mesh of four vertices per visible character (bottom-left,
// top-left, top-right, bottom-right, in local space) with uvs and colours. Material 0 holds the glyphs,
// material 1 the inline sprites (present only when there is one). The text is regenerated when it changed
// (at the end of the frame) or by ForceMeshUpdate; every generation raises TextChanged().

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"

namespace UI {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

struct TextCharacterInfo {
    char32_t character = 0;          // the code point; 0 for an inline sprite
    bool isVisible = false;          // false for spaces, tabs and line breaks
    int spriteIndex = -1;            // <sprite=N> index, -1 for a glyph or a named sprite
    std::string spriteName;          // <sprite name="x">
    int materialReferenceIndex = 0;  // 0 glyphs, 1 inline sprites
    int vertexIndex = -1;            // first of the four vertices in its material's mesh; -1 when invisible
    int lineNumber = 0;
    Core::Vector3 bottomLeft;
    Core::Vector3 topRight;
    Core::Color color{1, 1, 1, 1};
};

struct TextMeshData {
    std::vector<Core::Vector3> vertices;
    std::vector<Core::Vector2> uvs0;
    std::vector<Core::Color> colors32;
    int vertexCount = 0;
};

struct TextInfo {
    int characterCount = 0;
    int lineCount = 0;
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextMeshData> meshInfo;  // per material
};

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    // Marks the text for regeneration when it differs.
    void SetText(std::string text);
    void SetColor(const Core::Color& color) override;
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);

    float preferredWidth() const;
    float preferredHeight() const;

    // The geometry of the last generation; callers may edit the meshes (an animator) and then call
    // UpdateVertexData. Regenerating replaces them.
    TextInfo& textInfo() { return info_; }
    const TextInfo& textInfo() const { return info_; }
    // Regenerates the geometry now and raises TextChanged().
    void ForceMeshUpdate();
    // Takes the edited meshes of textInfo() as what is shown; they already are here (nothing is drawn),
    // so this only exists for the callers that hand their edits back.
    void UpdateVertexData() {}

    // Raised after every generation of any text, with that text.
    static Event<Text&>& TextChanged();

    // Fields: "text", "color", "fontSize", "alignment" (a TextAlignment name), "raycastTarget".
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    void OnRebuild() override;
    void Generate();

    std::string text_;
    float fontSize_ = 36;
    TextAlignment alignment_ = TextAlignment::TopLeft;
    TextInfo info_;
};

}  // namespace UI
