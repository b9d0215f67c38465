#pragma once

#include <cstdint>

// One part's price at every tune an entrant can hold (-128..127), whole money units.
struct BattlePartPrices {
    static constexpr int kTunes = 256;
    static constexpr int kTuneOffset = 128;

    std::int32_t by_tune[kTunes] = {};
};
