#include "base/plain_name.h"

#include <gtest/gtest.h>

#include <string>

TEST(PlainName, AcceptsOnlyPlainRelativeNames)
{
    struct Case {
        std::string name;
        bool plain;
    };
    const Case cases[] = {
        {"core", true},
        {"tables/a.sexp", true},
        {"a/./b", true},
        {"..a/b..", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"a/../b", false},
        {"a/..", false},
        {"a//b", false},
        {"a/", false},
        {std::string("a\0b", 3), false},
        // Control bytes and '\' never reach a file name.
        {"a\x1b[2Jb", false},
        {"title\n.png", false},
        {"a\tb", false},
        {"a\x7f", false},
        {"a\\b", false},
        {"..\\x", false},
        {"caf\xc3\xa9 ~!", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_plain_relative_name(c.name), c.plain) << c.name;
    }
}
