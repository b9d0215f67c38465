#pragma once

#include <cstdint>
#include <string_view>

struct Ui;

// The dealer's layout file.
inline constexpr std::string_view kDealerLayout = "dealer";

// Value n of a table of the dealer's layout as an int; -1 when the table or the value is absent.
std::int32_t dealer_table_int(Ui& ui, std::string_view table, std::int32_t n);
