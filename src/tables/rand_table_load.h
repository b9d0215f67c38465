#pragma once

#include <string>

#include "world/fixed/rand_table.h"

struct PackFile;

// The one process-wide table: zero until the first successful load, kept between
// loads and unchanged by a failed one. A fight reads its copy in its BattleData.
const RandTable& rand_table();

// Fills the process-wide table from the core pack's "tables/rand_table.sexp". False
// with the reason in error; the table is then unchanged.
bool load_rand_table(const PackFile& core, std::string& error);
