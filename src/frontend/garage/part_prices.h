#pragma once

#include <cstdint>

#include "tables/part_catalogue.h"
#include "tables/resolved_build.h"

// Whole-number prices of parts and machines, as the shops charge and the screens show
// them: every curve value is cut toward zero before it is used or summed.

// The price of a part of a kind (0..7) at a tune (-99..99); 0 for another kind or a
// missing row.
std::int32_t part_price_int(const PartCatalogue& catalogue, std::int32_t kind, std::int32_t part,
                            std::int32_t tune);
// What re-tuning a part from one tune to another costs: across tune 0 both legs from 0,
// else the difference. 0 for kinds with a plain price.
std::int32_t tune_price_change(const PartCatalogue& catalogue, std::int32_t kind, std::int32_t part,
                               std::int32_t from, std::int32_t to);
// The value of a whole machine: its parts at their tunes, colour, sticker and options.
std::int32_t build_price_total(const PartCatalogue& catalogue, const ResolvedBuild& build);
