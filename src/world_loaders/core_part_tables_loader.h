#pragma once

#include <string>

#include "world/data/core_part_tables.h"

struct PackFile;

// Fills fresh tables from the core pack; false with the reason in error.
bool load_core_part_tables(CorePartTables& tables, const PackFile& core, std::string& error);
