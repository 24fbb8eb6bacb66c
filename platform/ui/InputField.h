#pragma once
// InputField: an editable line of text. SetText and typing keep the text within characterLimit (0: no
// limit) and, for the validating content types, drop characters that the type does not allow; the field's
// textComponent shows the text (masked with '*' for passwords and pins).

#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerEvents.h"

namespace UI {

class Text;

class InputField : public Scene::Component, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard,       // anything
        Autocorrected,  // anything
        IntegerNumber,  // digits, a leading '-'
        DecimalNumber,  // digits, one '.', a leading '-'
        Alphanumeric,   // ASCII letters and digits
        Name,           // letters, spaces, apostrophes
        EmailAddress,   // ASCII letters, digits, one '@' and !#$%&'*+-/=?^_`{|}~.
        Password,       // anything, shown masked
        Pin,            // digits, shown masked
        Custom,         // anything
    };

    const std::string& text() const { return text_; }
    // Validates and limits value; raises onValueChanged when the text changed.
    void SetText(std::string_view value);
    // The same without raising onValueChanged.
    void SetTextWithoutNotify(std::string_view value);
    // Appends typed characters (validated, limited) as the player would, raising onValueChanged.
    void Type(std::string_view characters);
    // Ends editing: raises onEndEdit with the text and drops the focus.
    void EndEdit();

    int characterLimit() const { return characterLimit_; }
    // Values below 0 count as 0; the current text is cut to the new limit.
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void SetContentType(ContentType type);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool isFocused() const { return focused_; }
    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);

    Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    // The text component of a template is read after the field: show the text once all exist.
    void Awake() override { Show(); }
    // A click focuses the field (while interactable).
    void OnPointerClick(PointerEventData& eventData) override;

    // Fields: "text", "characterLimit", "contentType" (a ContentType name), "interactable",
    // "textComponent" (path of an object of the instance with a Text).
    void Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) override;
    void DumpFields(std::string& out) const override;

private:
    std::string Clean(std::string_view value) const;
    void Store(std::string value, bool notify);
    void Show();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool interactable_ = true;
    bool focused_ = false;
    Scene::Ref<Text> textComponent_;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

}  // namespace UI
