/*
 * Checks that appending one draw list to another copies each command's block to a 16-byte boundary
 * of the receiving arena, moves its offset to match and drops a command whose block overruns its
 * own arena. One test appends to a hand-filled frame, the other draws whole frames and looks for
 * the commands behind the last view. Both take the same three-command source, of which two
 * survive.
 */
#include "battle/scene/stand_draws_append.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/run/scene_draw_frame.h"
#include "battle/scene/scenery.h"
#include "battle/scene/support/recording_renderer.h"
#include "render/scene_draw_list.h"

namespace {

// A stand list of three commands: one with a 16-byte block at 16, one without, and one
// whose block runs past the arena.
SceneDrawList stand_append_source()
{
    SceneDrawList from;
    from.arena.assign(32, 0);
    // Distinct bytes 0xA0 to 0xAF, so a copy taken from the wrong offset shows.
    for (std::uint8_t i = 0; i < 16; ++i)
        from.arena[16 + i] = std::uint8_t(0xA0 + i);
    SceneDraw with_block;
    with_block.mesh = 5;
    with_block.data_offset = 16;
    with_block.data_length = 16;
    SceneDraw without;
    without.mesh = 6;
    without.data_offset = 999; // never read: no block
    SceneDraw past;
    past.mesh = 7;
    // 24 + 16 = 40, past the 32-byte arena.
    past.data_offset = 24;
    past.data_length = 16;
    from.records = {with_block, without, past};
    return from;
}

TEST(StandDrawsAppend, CommandsFollowTheFramesWithTheirBlocksCopied)
{
    const SceneDrawList from = stand_append_source();
    SceneDrawList frame;
    frame.records.resize(2);
    frame.arena.assign(20, 0x11); // the copy goes at the next 16-byte boundary, 32

    stand_draws_append(frame, from);
    ASSERT_EQ(frame.records.size(), 4u) << "the block past the arena is dropped";
    EXPECT_EQ(frame.records[2].mesh, 5);
    EXPECT_EQ(frame.records[2].data_offset, 32u);
    EXPECT_EQ(frame.records[2].data_length, 16u);
    // 20 bytes rounded up to 32, plus the 16 copied.
    ASSERT_EQ(frame.arena.size(), 48u);
    for (std::uint8_t i = 0; i < 16; ++i)
        EXPECT_EQ(frame.arena[32 + i], 0xA0 + i);
    EXPECT_EQ(frame.arena[19], 0x11);
    EXPECT_EQ(frame.records[3].mesh, 6);
    EXPECT_EQ(frame.records[3].data_length, 0u);
    EXPECT_EQ(frame.records[3].data_offset, 999u) << "a command without a block is copied as it is";
}

TEST(StandDrawsAppend, TheSceneFrameAddsTheHandedListAfterItsLastViewOnly)
{
    qt_test::RecordingRenderer recording;
    std::unique_ptr<Scenery> scenery = std::make_unique<Scenery>();
    scenery_init(*scenery);
    const SceneDrawList from = stand_append_source();
    SceneView views[2];

    // The last pass returns to null: commands left over from the handed pass would show in the
    // count.
    for (const bool handed : {false, true, false}) {
        SCOPED_TRACE(handed);
        scenery->stand_draws = handed ? &from : nullptr;
        ASSERT_TRUE(scene_draw_frame(*scenery, recording.renderer, views, 2, nullptr, "", 0.0f, 0.0f));
        const SceneDrawList& list = scenery->draw_list;
        // Index just past the second view's commands, where the handed list must start.
        const std::size_t views_end = std::size_t(scenery->frame_settings.views[1].first_command +
                                                  scenery->frame_settings.views[1].command_count);
        ASSERT_EQ(list.records.size(), views_end + (handed ? 2u : 0u));
        if (handed) {
            EXPECT_EQ(list.records[views_end].mesh, 5);
            EXPECT_EQ(list.records[views_end + 1].mesh, 6);
        }
    }
}

} // namespace
