/*
 * Keeps one line of text filtered by content type and length, and mirrors it into a text
 * component. Text from SetText, SetTextWithoutNotify and Type goes through Clean, which rebuilds
 * it character by character, and then through Store, which updates the field, redraws it and
 * raises onValueChanged if asked. Changing the limit or the type sends the current text down the
 * same path. Deserialize cleans its text too but bypasses Store, so loading raises no event.
 */
#include "platform/ui/InputField.h"

#include <string_view>

#include "platform/core/Utf.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceContext.h"
#include "platform/scene/SceneDump.h"
#include "platform/ui/Text.h"
#include "platform/ui/detail/FieldReaders.h"

namespace UI {

namespace {
using CT = InputField::ContentType;
// Used for reading in Deserialize and for writing in DumpFields, so a new content type needs its
// name here.
const detail::EnumNames<CT> kTypes = {{"Standard", CT::Standard},
                                      {"Autocorrected", CT::Autocorrected},
                                      {"IntegerNumber", CT::IntegerNumber},
                                      {"DecimalNumber", CT::DecimalNumber},
                                      {"Alphanumeric", CT::Alphanumeric},
                                      {"Name", CT::Name},
                                      {"EmailAddress", CT::EmailAddress},
                                      {"Password", CT::Password},
                                      {"Pin", CT::Pin},
                                      {"Custom", CT::Custom}};

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// Whether c may follow the accepted text so far (count characters, with an '@' or '.' already in it).
bool Allowed(CT type, char32_t c, size_t count, bool hasAt, bool hasDot) {
    if (c < 0x20 || c == 0x7F) {
        return false;  // a single line: no control characters
    }
    switch (type) {
        case CT::IntegerNumber:
            // count is 0 only before the first accepted character, so "-1-2" becomes "-12".
            return IsDigit(c) || (c == U'-' && count == 0);
        case CT::DecimalNumber:
            // The first '.' sets hasDot, so "1.2.3" becomes "1.23".
            return IsDigit(c) || (c == U'-' && count == 0) || (c == U'.' && !hasDot);
        case CT::Pin:
            return IsDigit(c);
        case CT::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case CT::Name:
            // Everything above 0x7F passes, so accented and non-Latin names are kept whole.
            return c == U' ' || c == U'\'' || IsAsciiLetter(c) || c > 0x7F;
        case CT::EmailAddress:
            if (c == U'@') {
                return !hasAt;
            }
            return IsDigit(c) || IsAsciiLetter(c) ||
                   std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.").find(c) != std::u32string_view::npos;
        default:
            return true;
    }
}
}  // namespace

// Drops refused characters instead of rejecting the whole value. The limit counts accepted code
// points, not bytes: a Pin field with limit 3 turns "1a234" into "123".
std::string InputField::Clean(std::string_view value) const {
    std::string out;
    size_t count = 0;
    bool hasAt = false;
    bool hasDot = false;
    size_t pos = 0;
    while (pos < value.size() && (characterLimit_ == 0 || count < static_cast<size_t>(characterLimit_))) {
        const char32_t c = Core::NextCodePoint(value, pos);
        if (!Allowed(contentType_, c, count, hasAt, hasDot)) {
            continue;
        }
        hasAt = hasAt || c == U'@';
        hasDot = hasDot || c == U'.';
        Core::AppendUtf8(out, c);
        ++count;
    }
    return out;
}

// Expects cleaned text. Typing a refused character therefore ends at the comparison and raises
// nothing. The field and its component are updated before the event, so listeners see the new
// state in both.
void InputField::Store(std::string value, bool notify) {
    if (value == text_) {
        return;
    }
    text_ = std::move(value);
    Show();
    if (notify) {
        onValueChanged_.Invoke(text_);
    }
}

void InputField::Show() {
    Text* t = textComponent_.Get();
    if (t == nullptr) {
        return;
    }
    if (contentType_ == CT::Password || contentType_ == CT::Pin) {
        // Only the display is masked; text_ keeps the real characters.
        t->SetText(std::string(Core::Utf16Length(text_), '*'));
    } else {
        t->SetText(text_);
    }
}

void InputField::SetText(std::string_view value) {
    Store(Clean(value), true);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    Store(Clean(value), false);
}

// Cleans the whole text again, because Clean must see the earlier characters to know the count and
// whether an '@' or '.' is already there.
void InputField::Type(std::string_view characters) {
    std::string typed = text_;
    typed.append(characters);
    Store(Clean(typed), true);
}

// Focus is dropped first, so listeners find isFocused() false. The event is raised even if the
// text never changed.
void InputField::EndEdit() {
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Store(Clean(text_), true);
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    Store(Clean(text_), true);
    // Store redraws only when the text changed. Going from Standard to Password can leave "abc" as
    // it is, yet it must now show as "***".
    Show();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Show();
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) {
    if (interactable_ && isActiveAndEnabled()) {
        focused_ = true;
    }
}

void InputField::Deserialize(const nlohmann::json& fields, const Scene::InstanceContext& context) {
    Scene::Fields::RequireOnly(
        fields, {"text", "characterLimit", "contentType", "interactable", "textComponent"}, "InputField");
    // Limit and type are read before the text because Clean depends on both.
    characterLimit_ = std::max(0, Scene::Fields::ReadInt(fields, "characterLimit", characterLimit_));
    contentType_ = detail::ReadEnum(fields, "contentType", contentType_, kTypes);
    interactable_ = Scene::Fields::ReadBool(fields, "interactable", interactable_);
    textComponent_ = context.ReadComponent<Text>(fields, "textComponent");
    text_ = Clean(Scene::Fields::ReadString(fields, "text", text_));
    Show();
}

void InputField::DumpFields(std::string& out) const {
    // Addresses are personal data and dumps may reach a log: only their length shows.
    const bool masked =
        contentType_ == CT::Password || contentType_ == CT::Pin || contentType_ == CT::EmailAddress;
    Scene::SceneDump::Field(out, "text",
                            "\"" + (masked ? std::string(Core::Utf16Length(text_), '*') : text_) + "\"");
    if (contentType_ != CT::Standard) {
        Scene::SceneDump::Field(out, "contentType", detail::EnumName(contentType_, kTypes));
    }
    if (characterLimit_ != 0) {
        Scene::SceneDump::Field(out, "characterLimit", std::to_string(characterLimit_));
    }
}

}  // namespace UI
