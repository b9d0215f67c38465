#pragma once

#include <cstddef>
#include <cstdint>

// What the fight set-up tells the stage block; bytes 0..12 land in the block as they are.
struct StageSetup {
    std::int32_t selector = 0;
    std::uint8_t no_scatter = 0;
    std::uint8_t no_craft = 0;
    std::uint8_t no_money_crates = 0;
    std::uint8_t gates_by_command_only = 0;
    std::int32_t weights_row = 6;
    std::uint8_t no_crates = 0;
};
static_assert(offsetof(StageSetup, weights_row) == 8);
static_assert(offsetof(StageSetup, no_crates) == 12);
