/*
 * Builds text blocks from a layout table and checks the text runs they add to the Ui.
 * ui_text_block turns the row's strings into glyph codes through the font, and ui_draw_text_block
 * then adds one run for each line that has codes. Runs and help panel choices pile up in the Ui
 * until ui_begin_frame clears them.
 */
#include "ui/ui_text_blocks.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/text_block.h"
#include "ui/text_draw.h"
#include "ui/ui_frame.h"
#include "ui_test_packs.h"

namespace {

using ui_test::LayoutPacks;

// One row, index 0, with an empty line in the middle to show that it keeps its height.
constexpr const char* kPauseLayout = "(table vs_quit_box (layout MsgBox)"
                                     " (row (lines \"AB\" \"\" \"B\") (x 100) (y 50) (size 12) (step 16)))";

TEST(UiTextBlocks, BuiltFromATextLayerAndDrawnLineByLine)
{
    LayoutPacks packs({{"pause", kPauseLayout}});
    Ui& ui = packs.ui();
    ui.font.glyphs = {{'A', 1}, {'B', 2}};
    TextBlock block;
    ui_text_block(block, ui, "pause", "vs_quit_box", 0);
    EXPECT_TRUE(block.built);
    using Lines = std::vector<std::int16_t>;
    EXPECT_EQ(block.lines[0], (Lines{1, 2}));
    EXPECT_TRUE(block.lines[1].empty());
    EXPECT_EQ(block.lines[2], Lines{2});
    EXPECT_EQ(block.x, 100);
    EXPECT_EQ(block.y, 50);
    // The row's size becomes the cell width and its step the cell height, the distance between
    // lines.
    EXPECT_EQ(block.cell_width, 12);
    EXPECT_EQ(block.cell_height, 16);

    // Hiding sets draws_shown back to 0, so the two draws below count to 2.
    ui_hide_text_block(block);
    ui_draw_text_block(ui, block);
    ui_draw_text_block(ui, block);
    EXPECT_EQ(block.draws_shown, 2);
    // Empty lines are skipped, each other one a run at its line's place.
    ASSERT_EQ(ui.texts.size(), 4u);
    EXPECT_EQ(ui.texts[0].codes, (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(ui.texts[0].x, 100.0f);
    EXPECT_EQ(ui.texts[0].y, 50.0f);
    EXPECT_EQ(ui.texts[0].size, 12);
    EXPECT_EQ(ui.texts[0].pitch, 16);
    EXPECT_EQ(ui.texts[1].codes, std::vector<std::uint16_t>{2});
    // The line "B" is at index 2, so it lies at 50 + 2 x 16 = 82 although the empty line before it
    // drew nothing.
    EXPECT_EQ(ui.texts[1].y, 82.0f);
    ui_hide_text_block(block);
    EXPECT_EQ(block.draws_shown, 0);

    ui_draw_help_panel(ui, block, 1);
    ui_draw_help_panel(ui, block, 0);
    EXPECT_EQ(ui.help_panel_choices, (std::vector<std::int32_t>{1, 0}));
    ui_begin_frame(ui);
    EXPECT_TRUE(ui.help_panel_choices.empty());
    EXPECT_TRUE(ui.texts.empty());
}

TEST(UiTextBlocks, AMissingRowBuildsABlockThatDrawsNothing)
{
    LayoutPacks packs({{"pause", kPauseLayout}});
    Ui& ui = packs.ui();
    TextBlock block;
    // A leftover line, which the build has to clear even when it finds no row.
    block.lines[0] = {5};
    testing::internal::CaptureStderr();
    ui_text_block(block, ui, "pause", "vs_quit_box", 1);
    // The first call asks for a row past the only one, this one for a table the layout lacks.
    ui_text_block(block, ui, "pause", "no_box", 0);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(block.built);
    for (const auto& line : block.lines)
        EXPECT_TRUE(line.empty());
    ui_draw_text_block(ui, block);
    EXPECT_TRUE(ui.texts.empty());
}

} // namespace
