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
        {"core", true},  {"tables/a.sexp", true}, {"a/./b", true}, {"..a/b..", true},
        {"", false},     {"/etc/passwd", false},  {"..", false},   {"a/../b", false},
        {"a/..", false}, {"a//b", false},         {"a/", false},   {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_plain_relative_name(c.name), c.plain) << c.name;
    }
}
