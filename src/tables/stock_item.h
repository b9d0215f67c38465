#pragma once

#include <cstdint>

// One item of a shop's stock list: a part row (or a machine build row) and its tune.
// The lists end with an item whose id is -1, as the data carries it.
struct StockItem {
    int32_t id = 0;
    int32_t tune = 0;
};
