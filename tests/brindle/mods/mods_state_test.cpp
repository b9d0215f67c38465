/*
 * Checks the life of the mods state in a context: creation, replacement, release, and which folder
 * mods_folder reports. The last test takes the path through the API instead, where the handle's
 * shutdown does the releasing.
 */
#include "brindle/mods/mods_state.h"

#include <gtest/gtest.h>

#include "brindle/api/brindle.h"
#include "brindle/core/brindle_context.h"
#include "brindle/support/data_folder.h"

namespace {

using ModsStateTest = brindle_test::DataFolderTest;

TEST_F(ModsStateTest, CreateReplaceAndFree)
{
    BrindleContext context;
    EXPECT_EQ(mods_state(context), nullptr);
    // Freeing a context that has no state must do nothing.
    mods_state_free(context);
    EXPECT_EQ(mods_state(context), nullptr);

    EXPECT_TRUE(mods_state_create(context, "first"));
    ModsState* state = mods_state(context);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->folder, "first");
    EXPECT_TRUE(state->mods.empty());
    EXPECT_TRUE(state->write_times.empty());
    EXPECT_FALSE(state->sprite_registry_built);
    EXPECT_EQ(state->poll_elapsed, 0.0f);
    // The fields are moved off their starting values, so anything the second creation carries over
    // shows up.
    state->mods.resize(3);
    state->write_times["x"] = {};
    state->sprite_registry_built = true;
    state->poll_elapsed = 0.3f;

    EXPECT_TRUE(mods_state_create(context, "second"));
    // Fetched again, because the old pointer belongs to the state just replaced.
    state = mods_state(context);
    EXPECT_EQ(state->folder, "second");
    EXPECT_TRUE(state->mods.empty());
    EXPECT_TRUE(state->write_times.empty());
    EXPECT_FALSE(state->sprite_registry_built);
    EXPECT_EQ(state->poll_elapsed, 0.0f);

    mods_state_free(context);
    EXPECT_EQ(mods_state(context), nullptr);
}

TEST_F(ModsStateTest, AnEmptyFolderTextMeansTheDefaultModsFolder)
{
    BrindleContext context;
    // The default also applies before any state exists.
    EXPECT_EQ(mods_folder(context), data() / "mods");
    mods_state_create(context, "");
    EXPECT_EQ(mods_folder(context), data() / "mods");
    mods_state_create(context, "elsewhere/mods");
    EXPECT_EQ(mods_folder(context), "elsewhere/mods");
}

TEST_F(ModsStateTest, NullAtCreationAndReleasedByShutdown)
{
    BrindleHandle handle;
    brindle_create(&handle);
    BrindleContext& context = brindle_context(&handle);
    EXPECT_EQ(context.mods, nullptr);
    mods_state_create(context, "m");
    brindle_destroy(context);
    // Destruction leaves the mods state to shutdown.
    EXPECT_NE(context.mods, nullptr);
    brindle_shutdown(&handle);
    EXPECT_EQ(context.mods, nullptr);
    // A repeated shutdown must cope with the state being gone already.
    brindle_shutdown(&handle);
    EXPECT_EQ(context.mods, nullptr);
}

} // namespace
