#pragma once

#include <string>

#include "battle/effects/effects_tables.h"
#include "battle/effects/particle_record.h"
#include "sexp/sexp_ref.h"

struct PackFile;

// Replaces tables with tables/effects.sexp of the pack. False with the pack store's text and
// " (run gs_extract --only effects)" when the entry is missing or broken (tables left
// empty), and with "tables/effects.sexp is incomplete (run gs_extract --only effects)"
// without a particle, an effect 61 or above and an effect set 78 or above (tables keep what
// was read). Forms without a usable (id N), N decimal 0 to 255, are skipped.
bool effects_table_load(const PackFile& core, EffectsTables& tables, std::string& error);
// Every particle key of a particle form, in the order of the record.
ParticleRecord particle_record_read(bsexp::SexpRef form);
