/*
 * Moves a text block by taking over the storage of its lines and copying the plain fields, which
 * the source keeps.
 */
#include "ui/text_block.h"

#include <utility>

TextBlock::TextBlock(TextBlock&& other) noexcept
    : x(other.x), y(other.y), width(other.width), height(other.height), cell_width(other.cell_width),
      cell_height(other.cell_height), flags(other.flags), built(other.built), draws_shown(other.draws_shown)
{
    // The exchange puts an empty vector in each source line, yet the source's built flag stays as
    // it was, so built alone doesn't mean there is text.
    for (int i = 0; i < kTextBlockLines; ++i)
        lines[i] = std::exchange(other.lines[i], {});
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
    x = other.x;
    y = other.y;
    width = other.width;
    height = other.height;
    cell_width = other.cell_width;
    cell_height = other.cell_height;
    flags = other.flags;
    built = other.built;
    draws_shown = other.draws_shown;
    return *this;
}
