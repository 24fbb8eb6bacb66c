/*
 * Changes the alpha of an image's colour and spells a number as sprite tags.
 */
#include "framework/util/UIGraphicExtends.h"

#include "platform/ui/Image.h"

namespace Game {

void UIGraphicExtends::SetAlpha(UI::Image& image, float alpha) {
    Core::Color c = image.color();
    c.a = alpha;
    image.SetColor(c);
}

std::string UIGraphicExtends::ToSpriteNum(int32_t num, bool cash) {
    std::string out = cash ? "<sprite=10>" : "";
    for (char digit : std::to_string(num)) {
        // Lets only digits through, so the minus sign is dropped: -42 gives sprites 4 and 2.
        if (digit >= '0' && digit <= '9') {
            out += "<sprite=";
            out += digit;
            out += ">";
        }
    }
    return out;
}

}  // namespace Game
