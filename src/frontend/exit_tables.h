#pragma once

#include <cstdint>

// Where a state's exit index leads. Four tables are looked up in turn (the main one, the
// versus entry, the second-level one, the overlay one); a state none of them names
// proposes the exit index itself.

// An exit that leads nowhere: the screen keeps running with its exit set.
inline constexpr std::int32_t kExitIgnored = -1;

// The state the exit proposes, kExitIgnored for an ignored or negative one.
// help_caller_state is the help menu's caller (0 when the help menu is not open).
std::int32_t exit_table_next(std::int32_t state, std::int32_t exit_index, std::int32_t help_caller_state);

// One table each: true when it names the state, with the proposed state (kExitIgnored
// for a dash) in next.
bool exit_table_main(std::int32_t state, std::int32_t exit_index, std::int32_t& next);
bool exit_table_versus(std::int32_t state, std::int32_t exit_index, std::int32_t& next);
bool exit_table_more(std::int32_t state, std::int32_t exit_index, std::int32_t help_caller_state,
                     std::int32_t& next);
bool exit_table_overlay(std::int32_t state, std::int32_t exit_index, std::int32_t& next);
