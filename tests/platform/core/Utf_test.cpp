/*
 * Checks the conversions between UTF-8 and UTF-16 and the walk over code points. Damaged input is
 * expected to give U+FFFD and let the conversion go on, so the tables pin how many replacements
 * come out as well as where they stand.
 */
#include "platform/core/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace Core {
namespace {

TEST(Utf, Utf8ToUtf16) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"ascii", "Cash 10", u"Cash 10"},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
        {"four bytes -> pair", "\xF0\x9F\x92\xB0", u"\U0001F4B0"},
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated at end", "a\xE2\x82", u"a\uFFFD"},
        {"broken then ascii",
         "\xE2\x82"
         "A",
         u"\uFFFDA"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", u"\uFFFD"},
        {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.what;
        // Utf16Length has to agree with the conversion on damaged input too: the four-byte case
        // counts 2 units, the encoded surrogate 3.
        EXPECT_EQ(Utf16Length(c.utf8), c.utf16.size()) << c.what;
    }
}

TEST(Utf, Utf16ToUtf8) {
    EXPECT_EQ(Utf16ToUtf8(u"\u00E9\u20AC\U0001F4B0"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x92\xB0");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD83D)}), "a\xEF\xBF\xBD");  // high alone at end
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00), u'b'}),
              "\xEF\xBF\xBD"
              "b");  // low alone
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xD83D), u'c'}),
              "\xEF\xBF\xBD"
              "c");  // high, no low
    const std::string text = "Gift \xF0\x9F\x8E\x81 x3";
    // The emoji takes four bytes in UTF-8 and a surrogate pair in UTF-16, so the round trip
    // crosses both forms.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text)), text);
}

TEST(Utf, CodePoints) {
    std::u32string cps;
    ForEachCodePoint("a\xC3\xA9\xF0\x9F\x92\xB0\x80", [&](char32_t cp) { cps += cp; });
    EXPECT_EQ(cps, U"a\u00E9\U0001F4B0\uFFFD");
    std::string out;
    AppendUtf8(out, 0x1F4B0);
    // A lone surrogate and a value above 0x10FFFF have no UTF-8 form; both append EF BF BD, the
    // bytes of U+FFFD.
    AppendUtf8(out, 0xD800);
    AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xF0\x9F\x92\xB0\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Core
