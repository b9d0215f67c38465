#pragma once

#include <cstdint>
#include <string_view>

struct TextBlock;
struct Ui;

// Fills `out` from text layer n of a layout table (its lines, place and cell size) and
// marks it built; a missing row leaves a built block without lines, which draws nothing.
void ui_text_block(TextBlock& out, Ui& ui, std::string_view file, std::string_view table, std::int32_t n);
// Re-arms the block: its next draw opens it again.
void ui_hide_text_block(TextBlock& block);
// Queues the block's non-empty lines as text runs of this frame and counts the draw.
void ui_draw_text_block(Ui& ui, TextBlock& block);
// Queues the quit help panel of a block with its current choice.
void ui_draw_help_panel(Ui& ui, const TextBlock& block, std::int32_t choice);
