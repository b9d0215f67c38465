#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "setup/first_run/extract_family.h"

// The seventeen families in their run order.
std::span<const ExtractFamily> family_table();

std::int32_t family_count();
// A row's label or name; empty when the row, taken as unsigned, is past the table.
const char* family_label(std::int32_t row);
const char* family_name(std::int32_t row);
// True when name is one of the seventeen names.
bool family_known(std::string_view name);
