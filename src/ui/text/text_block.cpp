/*
 * Moves hand over the line vectors and copy the plain fields through one shared helper. A field
 * added to TextBlock must go into that helper too, or a move leaves it at its default or old
 * value.
 */
#include "ui/text/text_block.h"

#include <utility>

namespace {

void text_block_copy_fields(TextBlock& to, const TextBlock& from)
{
    to.x = from.x;
    to.y = from.y;
    to.text_layer = from.text_layer;
    to.size = from.size;
    to.step = from.step;
    to.color = from.color;
    to.style = from.style;
    to.blend = from.blend;
    to.cx = from.cx;
    to.cy = from.cy;
    to.sx = from.sx;
    to.sy = from.sy;
    to.done = from.done;
    to.active = from.active;
    to.alternative_placement = from.alternative_placement;
}

} // namespace

TextBlock::TextBlock(TextBlock&& other) noexcept
{
    for (int i = 0; i < kTextBlockLines; ++i)
        lines[i] = std::exchange(other.lines[i], {});
    // The source keeps its plain fields: one that was active stays active, with empty lines.
    text_block_copy_fields(*this, other);
}

TextBlock& TextBlock::operator=(TextBlock&& other) noexcept
{
    if (this == &other)
        return *this;
    for (int i = 0; i < kTextBlockLines; ++i) {
        // The source's storage comes over; ours goes with the temporary.
        std::vector<std::int16_t> taken = std::exchange(other.lines[i], {});
        lines[i].swap(taken);
    }
    text_block_copy_fields(*this, other);
    return *this;
}
