#pragma once

#include <string>

#include "packs/stage_table.h"

// Reads data_folder + "/tables/stage_scene.sexp" into table without clearing it first:
// points and objects are appended, a selector's name, model set and collision replaced.
// Fails only when the file cannot be read or parsed.
bool read_stage_table(StageTable& table, const std::string& data_folder, std::string& error);
