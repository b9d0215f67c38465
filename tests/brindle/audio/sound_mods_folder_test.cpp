/*
 * Checks the precedence in sound_mods_folder: the argument is taken before the state, and the
 * default is reached only when neither of them supplies a folder.
 */
#include <gtest/gtest.h>

#include "brindle/audio/ui_sounds.h"

namespace {

TEST(SoundModsFolder, TheArgumentThenTheModsStateThenTheDefault)
{
    struct Case {
        const char* argument;
        const char* state;
        const char* expected;
    };
    const Case cases[] = {
        {"given", "state", "given"},
        {"", "state", "state"},
        {"", "", "data/mods"},
        {"given", "", "given"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sound_mods_folder(c.argument, c.state, "data/mods"), c.expected)
            << c.argument << "|" << c.state;
}

} // namespace
