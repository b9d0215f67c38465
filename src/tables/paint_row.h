#pragma once

#include <cstdint>

#include "tables/part_row_head.h"

// A colour or sticker row.
struct PaintRow : PartRowHead {
    // Picks the swatch or sticker sprite; the row's own id when the table says nothing.
    int32_t selector = 0;
    int32_t price = 0;
};
