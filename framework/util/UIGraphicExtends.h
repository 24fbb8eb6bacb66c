#pragma once
// UIGraphicExtends: alpha of an image and the inline-sprite text of a number.
#include <cstdint>
#include <string>

namespace UI {
class Image;
}

namespace Game {

class UIGraphicExtends {
public:
    // Keeps the image's red, green and blue; sets its alpha.
    static void SetAlpha(UI::Image& image, float alpha);
    // "<sprite=10>" first when cash, then "<sprite=d>" for each decimal digit: 305 ->
    // "<sprite=3><sprite=0><sprite=5>". A negative number is written by its digits.
    static std::string ToSpriteNum(int32_t num, bool cash);
};

}  // namespace Game
