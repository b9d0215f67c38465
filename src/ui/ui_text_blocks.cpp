/*
 * Loads a text block from a layout table and queues its lines through ui_draw_text. The block
 * carries draws_shown between frames: drawing raises it and hiding sets it back to 0.
 */
#include "ui/ui_text_blocks.h"

#include <vector>

#include "ui/text_block.h"
#include "ui/text_layer.h"
#include "ui/ui.h"
#include "ui/ui_layout.h"
#include "ui/ui_text.h"

namespace {

// The block record keeps no colour of its own yet.
constexpr std::uint32_t kTextBlockColour = 0xFFFFFFFFu;

} // namespace

void ui_text_block(TextBlock& out, Ui& ui, std::string_view file, std::string_view table, std::int32_t n)
{
    // Clearing first keeps a reused block from showing old lines when the row is missing.
    out = TextBlock{};
    out.built = true;
    const TextLayer* layer = ui_table_text_layer(ui, file, table, n);
    if (layer == nullptr)
        return;
    for (int i = 0; i < kTextBlockLines; ++i)
        out.lines[i].assign(layer->lines[i].begin(), layer->lines[i].end());
    out.x = layer->x;
    out.y = layer->y;
    out.cell_width = layer->size;
    out.cell_height = layer->step;
}

void ui_hide_text_block(TextBlock& block)
{
    block.draws_shown = 0;
}

void ui_draw_text_block(Ui& ui, TextBlock& block)
{
    block.draws_shown += 1;
    std::vector<std::uint16_t> codes;
    for (int i = 0; i < kTextBlockLines; ++i) {
        if (block.lines[i].empty())
            continue;
        codes.assign(block.lines[i].begin(), block.lines[i].end());
        ui_draw_text(ui, codes, float(block.x), float(block.y + i * block.cell_height), 0, block.cell_width,
                     block.cell_height, kTextBlockColour, 0);
    }
}

void ui_draw_help_panel(Ui& ui, const TextBlock& block, std::int32_t choice)
{
    (void)block;
    ui.help_panel_choices.push_back(choice);
}
