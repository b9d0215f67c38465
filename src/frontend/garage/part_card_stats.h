#pragma once

#include <cstdint>
#include <vector>

#include "tables/part_catalogue.h"
#include "world/game_state/owned_part.h"

struct Ui;

// The figures column of a part card: which rows a part kind shows, each figure at the part's
// tune, one row under the other. Numbers stand right-aligned at the column's x.

// Where the column goes.
struct PartCardPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t step = 0;      // from one row to the next
    std::int32_t picture_x = 0; // the chip, swatch or sticker picture
    std::int32_t picture_y = 0;
    std::int32_t layer = 0; // numbers; the pictures and sign marks one above
    bool compact = false;   // no capacity row, the camouflage time beside the recharge
};

// One thing the column draws: a picture (font -1) or a number.
struct PartCardMark {
    std::int32_t texture = -1;
    std::int32_t font = -1;
    double value = 0.0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t digits = 0;
    std::int32_t decimals = 0;
    std::uint32_t colour = 0;
    std::int32_t layer = 0;

    friend bool operator==(const PartCardMark&, const PartCardMark&) = default;
};

// The rows of each kind, body to sticker; other kinds show none.
std::uint32_t part_card_rows(std::int32_t kind);
// What the column of a part shows, in drawing order.
std::vector<PartCardMark> part_card_marks(const PartCatalogue& catalogue, const OwnedPart& part,
                                          const PartCardPlace& place);
void part_card_stats_draw(Ui& ui, const PartCatalogue& catalogue, const OwnedPart& part,
                          const PartCardPlace& place);
