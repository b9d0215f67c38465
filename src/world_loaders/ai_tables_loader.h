#pragma once

#include <string>

#include "world/data/ai_tables.h"

struct PackFile;
class PackLibrary;

// Fills the computer-pilot tables from the core pack and the route graph of stage
// selector 0..7 from its stage pack. False at the first failure with the reason in error.
bool load_ai_tables(AiTables& tables, const PackFile& core, PackLibrary& library, int stage,
                    std::string& error);
