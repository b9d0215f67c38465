#include "battle/effects/billboard_sort.h"

#include <algorithm>

void billboard_sort(BillboardKey* keys, BillboardKey* scratch, std::int32_t count)
{
    if (count < 2)
        return;
    const std::int32_t half = count / 2;
    billboard_sort(keys, scratch, half);
    billboard_sort(keys + half, scratch, count - half);
    std::copy(keys, keys + half, scratch);
    std::int32_t a = 0;
    std::int32_t b = half;
    std::int32_t out = 0;
    // The second half wins ties (and any comparison with a depth that is not a number).
    while (a < half && b < count) {
        if (scratch[a].depth > keys[b].depth)
            keys[out++] = scratch[a++];
        else
            keys[out++] = keys[b++];
    }
    while (a < half)
        keys[out++] = scratch[a++];
}
