/*
 * Checks user_data_home on pairs of XDG_DATA_HOME and HOME values: an absolute first value is
 * returned as it is, else an absolute second one with /.local/share added, else an empty string.
 */
#include "app/pref_folder.h"

#include <gtest/gtest.h>

#include <string>

TEST(UserDataHome, FollowsTheXdgRules)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/share", "/home/u", "/x/share"},
        {nullptr, "/home/u", "/home/u/.local/share"},
        {"", "/home/u", "/home/u/.local/share"},          // empty: unset
        {"rel/share", "/home/u", "/home/u/.local/share"}, // relative: ignored
        {nullptr, nullptr, ""},
        {"", "", ""}, // never the file system's root
        {"rel", "home", ""},
        {nullptr, "./u", ""},
    };
    for (const Case& c : cases) {
        // std::string can't be built from a null pointer.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(user_data_home(c.xdg, c.home), c.expected);
    }
}
