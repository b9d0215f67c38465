#pragma once

#include <cstdint>

// The inverse DCT of a block whose coefficients were scaled by mpeg_premultiplier: each
// column, then each row; results in sample units, in place.
void mpeg_idct(std::int32_t* block);
