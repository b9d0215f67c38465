#pragma once

#include <cstdint>

// A billboard vertex's place in the back-to-front order.
struct BillboardKey {
    float depth = 0.0f;
    std::int32_t index = 0;

    friend bool operator==(const BillboardKey&, const BillboardKey&) = default;
};

// Merge sort of count keys by depth, largest first; scratch holds at least count / 2 keys.
// Equal depths come out later key first, so same-depth billboards draw in reverse list order.
void billboard_sort(BillboardKey* keys, BillboardKey* scratch, std::int32_t count);
