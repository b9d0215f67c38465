#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tables/part_row_head.h"

// One row of a part list: an owned-part slot (or, for colours and stickers, the id) with what
// the screens show and sort by.
struct PartListEntry {
    std::int32_t slot = -1;   // owned-part slot 0..254; the colour or sticker id
    std::int32_t part = -1;   // catalogue row; the colour or sticker id
    std::int32_t tune = 0;    // 0 for colours and stickers
    std::int32_t garage = -1; // the garage 0..9 whose build uses the part, -1 none
    // Weapons: 0 side A, 1 side B; options: the position 0..9; -1 not placed.
    std::int32_t side = -1;
    std::int32_t machine_class = 7;   // 7 and 8 fit anything
    const PartRowHead* row = nullptr; // its name is the sort key; null sorts as empty text
    float price = 0.0f;

    friend bool operator==(const PartListEntry&, const PartListEntry&) = default;
};

// The owned parts of one kind as a screen lists them, with the order they were last sorted in.
struct PartList {
    static constexpr std::size_t kMaxEntries = 255;

    std::vector<PartListEntry> entries;
    std::int32_t sort_key = 0;       // 0 by name, any other by price
    std::uint8_t sort_direction = 1; // 1: names A to Z, prices highest first; 0 the reverse
};

// A screen keeps one list per part kind, body to sticker.
inline constexpr std::size_t kPartListKinds = 8;
