#pragma once

#include "packs/fighter_table.h"
#include "sexp/sexp_ref.h"

// Fills block (asset -1, all else empty on entry) from one (block ...) list of the
// weapon-blocks form: its attach streams 0 to 3, frames and clip channels.
void read_weapon_block(bsexp::SexpRef list, WeaponBlock& block);
