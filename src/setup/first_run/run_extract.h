#pragma once

#include <span>
#include <string>
#include <vector>

#include "setup/extract_context.h"
#include "setup/extract_progress.h"
#include "setup/first_run/extract_family.h"
#include "setup/first_run/family_table.h"
#include "setup/game_disc.h"

// Runs the chosen families (only: their names; empty: all) in table order, keeping progress
// up to date (may be null: no progress and no cancel), saves each family's manifest file and
// then joins them into manifest.sexp. Prints "extract: <family> in <s> s (<n> assets asked)"
// per family run. False at a cancel ("stopped"), a failed family ("the <name> family
// failed") or a failed join ("can't write <out_dir>/manifest.sexp"), the reason in error.
// The table is the constant one but for tests.
bool run_extract(GameDisc& disc, ExtractContext& context, const std::vector<std::string>& only,
                 ExtractProgress* progress, std::string& error,
                 std::span<const ExtractFamily> table = family_table());
