#pragma once

#include <string>

#include "cook/driver/core_tables.h"
#include "packs/cook_options.h"

// Reads manifest.sexp, the stage and fighter tables and ui/images.sexp of the data folder
// into tables and places every asset into the core, battle, stage, part, paint, screen,
// UI image, text and leftover packs. False with the first reader's message in error; the
// tables are then not to be used. The plan's textures are sorted by name, equal names in
// manifest order, so the plan's bytes are the same at every run.
bool build_cook_plan(const CookOptions& options, CoreTables& tables, std::string& error);
