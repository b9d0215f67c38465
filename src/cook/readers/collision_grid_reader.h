#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "packs/collision_grid.h"
#include "sexp/sexp_ref.h"

// Reads one extracted grid file into grid (all zero, asset -1 on entry). Fails only when
// the file cannot be read or parsed; sizes and runs are the stage loader's to check.
bool cook_collision_grid(const std::string& path, CollisionGrid& grid, std::string& error);

// Appends the list's elements after its head word.
void read_int_list(bsexp::SexpRef list, std::vector<std::int32_t>& out);
// Appends one triangle per child list of 13 or more elements; atoms and shorter lists are skipped.
void read_triangle_rows(bsexp::SexpRef list, std::vector<CollisionTriangle>& out);
