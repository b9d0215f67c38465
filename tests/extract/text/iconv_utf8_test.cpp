/*
 * Checks three ways of converting text to UTF-8, which differ in how they report failure: a bool
 * with the output left alone, the input handed back, or a null block.
 */
#include "extract/text/iconv_utf8.h"

#include <string>

#include <SDL3/SDL_stdinc.h>
#include <gtest/gtest.h>

namespace {

struct IconvCase {
    const char* what;
    const char* source;
    std::string input;
    bool converted;
    std::string output; // what the output string holds after the call, from "kept"
};

TEST(IconvToUtf8, TableOfInputs)
{
    const IconvCase cases[] = {
        {"nothing", "CP932", "", true, ""},
        {"hiragana a", "CP932", "\x82\xa0", true, "\xe3\x81\x82"},
        {"a NUL stays inside", "CP932", std::string("A\0B", 3), true, std::string("A\0B", 3)},
        {"ascii", "CP932", "abc", true, "abc"},
        {"unknown encoding", "NO-SUCH-ENCODING-X", "abc", false, "kept"},
        {"cut at the end", "CP932", "a\x82", false, "kept"},
        {"lead and NUL", "CP932", std::string("\x81\0", 2), false, "kept"},
        {"shift_jis", "SHIFT_JIS", "\x88\x9f", true, "\xe4\xba\x9c"},
    };
    for (const IconvCase& c : cases) {
        // A failed conversion must leave this value in place, while an empty input that converts
        // must replace it with an empty string.
        std::string out = "kept";
        EXPECT_EQ(extract::iconv_to_utf8(c.source, c.input.data(), c.input.size(), out), c.converted)
            << c.what;
        EXPECT_EQ(out, c.output) << c.what;
    }
}

TEST(Cp932ToUtf8, GivesTheInputBackWhenItDoesNotConvert)
{
    EXPECT_EQ(extract::cp932_to_utf8("\x83\x41\x83\x43"), "\xe3\x82\xa2\xe3\x82\xa4");
    // The lone lead byte at the end spoils the whole text, so nothing is converted in part.
    EXPECT_EQ(extract::cp932_to_utf8("ok\x82"), "ok\x82");
    EXPECT_EQ(extract::cp932_to_utf8(""), "");
}

TEST(IconvToUtf8Sdl, GivesANulTerminatedBlockOrNull)
{
    // The length of 3 leaves out the literal's NUL, so the terminator of the block comes from the
    // function. The caller owns the block and frees it with SDL_free.
    char* block = extract::iconv_to_utf8_sdl("CP932", "\x81\x40x", 3);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "\xe3\x80\x80x");
    SDL_free(block);
    EXPECT_EQ(extract::iconv_to_utf8_sdl("CP932", "\x82", 1), nullptr);
    EXPECT_EQ(extract::iconv_to_utf8_sdl("NO-SUCH-ENCODING-X", "a", 1), nullptr);
}

} // namespace
