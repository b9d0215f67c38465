/*
 * Checks the mod host in its disabled form, where the entries answer false or empty. Apply and
 * reload write one line to stderr, once per process, while the others stay silent. The tests that
 * count this line therefore run their calls in child processes through death tests.
 */
#include "brindle/mods/mod_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "brindle/core/brindle_context.h"

namespace {

constexpr const char* kDisabledLine = "[mod_host] Lua mod host disabled at build time.\n";

TEST(ModHost, AnswersAsADisabledHost)
{
    BrindleContext context;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(mod_host_selection(context).empty());
    EXPECT_FALSE(mod_host_unload_mod(context, ModCatalogEntry{}));
    // Capturing ends before apply and reload, which may write the line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(mod_host_apply_selection(context, {"a"}));
    EXPECT_FALSE(mod_host_reload_mods(context, {"a"}));
    EXPECT_TRUE(mod_host_loaded_mods().empty());
}

// Calls the entries in that order (0 apply, 1 reload, 2 the silent ones), then ends the
// process.
void run_host_mix(const std::vector<int>& mix)
{
    BrindleContext context;
    for (const int call : mix) {
        if (call == 0) {
            mod_host_apply_selection(context, {});
        } else if (call == 1) {
            mod_host_reload_mods(context, {"x"});
        } else {
            mod_host_selection(context);
            mod_host_unload_mod(context, {});
            mod_host_loaded_mods();
        }
    }
    // _Exit does not promise to flush open streams, so this is done first.
    std::fflush(nullptr);
    std::_Exit(0);
}

// The line is once per process, so each mix runs in a fresh process of its own.
TEST(ModHost, TheDisabledLineIsWrittenOnceInAnyMix)
{
    // This style runs the test binary afresh for the child, so a line already written in this
    // process cannot affect it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<std::vector<int>> mixes = {{0}, {1}, {0, 1, 0}, {1, 1, 0, 0}, {2, 2, 0, 2, 1}};
    for (const std::vector<int>& mix : mixes) {
        // StrEq compares the child's whole stderr, so a second copy of the line would fail.
        EXPECT_EXIT(run_host_mix(mix), testing::ExitedWithCode(0), testing::StrEq(kDisabledLine));
    }
}

TEST(ModHost, EntriesThatNeverPrintStaySilentInAFreshProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run_host_mix({2, 2}), testing::ExitedWithCode(0), testing::StrEq(""));
}

} // namespace
