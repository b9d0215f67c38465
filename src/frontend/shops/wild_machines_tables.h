#pragma once

#include <cstdint>
#include <string_view>

struct Ui;

// The parts shop's layout file, "wild_machines".
inline constexpr std::string_view kWildMachinesLayout = "wild_machines";

// Number i of a table of the shop's layout, truncated toward zero; -1 for an i below 0 or
// past what the table holds and for a missing table (a machine without a leg asks for
// entry -2 of the part sprites, which is no entry).
std::int32_t wild_machines_table_number(Ui& ui, std::string_view table, std::int32_t i);
// The same among the first n numbers only: -1 for an i of n or more.
std::int32_t wild_machines_table_number(Ui& ui, std::string_view table, std::int32_t i, std::int32_t n);
